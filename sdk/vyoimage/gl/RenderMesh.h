#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLVertexArrayObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector2D>
#include <QVector3D>
#include <QVector>

class QOpenGLShaderProgram;

// One vertex of a RenderMesh, read by the 3D render shader as "a_position",
// "a_normal", "a_tangent" and "a_texcoord"; the bitangent is carried along
// but not bound.
struct MeshVertex
{
    QVector3D position;
    QVector3D normal;
    QVector3D tangent;
    QVector3D bitangent;
    QVector2D texCoords;
};

static_assert(sizeof(MeshVertex) == 56, "MeshVertex is uploaded as fourteen packed floats");

// A texture of a RenderMesh; type is "texture_diffuse", "texture_specular" or
// "texture_normal".
struct MeshTexture
{
    GLuint id = 0;
    QString type;
    QString path;
    int width = 0;
    int height = 0;
};

// A textured triangle mesh drawn with the engine's 3D render shader. Vertices,
// indices and textures stay in CPU lists and go into the mesh's own GL objects
// on its first draw. The mesh does not own its textures: deleteTextures frees
// them when the owner says so. Built, drawn and destroyed with one context
// current; a copy makes GL objects of its own on its first draw.
class RenderMesh : public QOpenGLFunctions
{
public:
    RenderMesh(const QVector<MeshVertex> &vertices, const QVector<GLuint> &indices,
               const QVector<MeshTexture> &textures);
    RenderMesh(const RenderMesh &other);
    RenderMesh &operator=(const RenderMesh &other);
    ~RenderMesh();

    QRect rect() const;
    void setRect(const QRect &rect);
    void setSize(int width, int height);
    QSize size() const;

    // Draws with the caller's bound program, whose matrices, light and
    // "premulAlpha" the caller has set.
    void draw(QOpenGLShaderProgram *program);
    void deleteTextures();
    void setupMesh(QOpenGLShaderProgram *program);

private:
    bool useCurrentContext(const char *operation);
    void copyData(const RenderMesh &other);
    void destroyGlObjects();
    void bindTextures(QOpenGLShaderProgram *program);
    void pointAttribute(QOpenGLShaderProgram *program, const char *name, int offset, int tupleSize);

    QRect m_rect;
    QOpenGLVertexArrayObject m_vertexArray;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indexBuffer{QOpenGLBuffer::IndexBuffer};
    bool m_setUp = false;
    int m_width = 0;
    int m_height = 0;
    QVector<MeshVertex> m_vertices;
    QVector<GLuint> m_indices;
    QVector<MeshTexture> m_textures;
};
