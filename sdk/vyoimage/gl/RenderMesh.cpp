/*
 * Keeps a triangle mesh in CPU lists and moves it to the GPU on the first draw. That draw records
 * the vertex layout in a vertex array through setupMesh; later ones only bind textures and issue
 * the indexed call. Copies take the lists but not the GL objects, so each uploads for itself.
 * Drawing, set-up and texture deletion first check for a current context, and without one they
 * warn and do nothing.
 */
#include "gl/RenderMesh.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QtDebug>

#include <cstddef>

RenderMesh::RenderMesh(const QVector<MeshVertex> &vertices, const QVector<GLuint> &indices,
                       const QVector<MeshTexture> &textures)
    : m_vertices(vertices)
    , m_indices(indices)
    , m_textures(textures)
{
    // A mesh may be built without a context; useCurrentContext then resolves the functions before
    // the first GL call.
    if (QOpenGLContext::currentContext())
        initializeOpenGLFunctions();
}

RenderMesh::RenderMesh(const RenderMesh &other)
    : QOpenGLFunctions(other)
{
    copyData(other);
}

RenderMesh &RenderMesh::operator=(const RenderMesh &other)
{
    if (this == &other)
        return *this;
    QOpenGLFunctions::operator=(other);
    // The old buffers hold the previous lists, so they go before the new ones arrive.
    destroyGlObjects();
    copyData(other);
    return *this;
}

RenderMesh::~RenderMesh()
{
    destroyGlObjects();
}

void RenderMesh::copyData(const RenderMesh &other)
{
    m_rect = other.m_rect;
    m_width = other.m_width;
    m_height = other.m_height;
    m_vertices = other.m_vertices;
    m_indices = other.m_indices;
    m_textures = other.m_textures;
    // Makes the next draw upload again.
    m_setUp = false;
}

void RenderMesh::destroyGlObjects()
{
    m_vertexBuffer.destroy();
    m_indexBuffer.destroy();
    m_vertexArray.destroy();
    m_setUp = false;
}

QRect RenderMesh::rect() const
{
    return m_rect;
}

void RenderMesh::setRect(const QRect &rect)
{
    m_rect = rect;
}

void RenderMesh::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

QSize RenderMesh::size() const
{
    return QSize(m_width, m_height);
}

bool RenderMesh::useCurrentContext(const char *operation)
{
    if (!QOpenGLContext::currentContext()) {
        qWarning("[RenderMesh::%s]no current OpenGL context", operation);
        return false;
    }
    initializeOpenGLFunctions();
    return true;
}

void RenderMesh::setupMesh(QOpenGLShaderProgram *program)
{
    if (!program || !useCurrentContext("setupMesh"))
        return;
    if (!m_vertexBuffer.isCreated())
        m_vertexBuffer.create();
    if (!m_indexBuffer.isCreated())
        m_indexBuffer.create();
    if (!m_vertexArray.isCreated())
        m_vertexArray.create();
    m_vertexBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_indexBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    // Bound first, so that the index buffer binding and the attribute pointers below are recorded
    // in it.
    m_vertexArray.bind();
    m_vertexBuffer.bind();
    m_vertexBuffer.allocate(m_vertices.constData(), int(m_vertices.size() * sizeof(MeshVertex)));
    m_indexBuffer.bind();
    m_indexBuffer.allocate(m_indices.constData(), int(m_indices.size() * sizeof(GLuint)));
    // Pointers refer to the vertex buffer bound at this moment. With a 56-byte stride the offsets
    // are 0, 12, 24 and, past the unbound bitangent at 36, 48 for the texture coordinates.
    pointAttribute(program, "a_position", int(offsetof(MeshVertex, position)), 3);
    pointAttribute(program, "a_normal", int(offsetof(MeshVertex, normal)), 3);
    pointAttribute(program, "a_tangent", int(offsetof(MeshVertex, tangent)), 3);
    pointAttribute(program, "a_texcoord", int(offsetof(MeshVertex, texCoords)), 2);
    // The vertex array keeps the index buffer binding; release it first.
    m_vertexArray.release();
    m_vertexBuffer.release();
    m_indexBuffer.release();
}

void RenderMesh::pointAttribute(QOpenGLShaderProgram *program, const char *name, int offset, int tupleSize)
{
    const int location = program->attributeLocation(name);
    // The location is -1 when the linked program does not use the attribute.
    if (location < 0)
        return;
    program->enableAttributeArray(location);
    program->setAttributeBuffer(location, GL_FLOAT, offset, tupleSize, int(sizeof(MeshVertex)));
}

void RenderMesh::draw(QOpenGLShaderProgram *program)
{
    if (!program || !useCurrentContext("draw"))
        return;
    // The attribute locations come from the program of this first draw; a later program has to use
    // the same ones.
    if (!m_setUp) {
        setupMesh(program);
        m_setUp = true;
    }
    bindTextures(program);
    m_vertexArray.bind();
    // With an index buffer bound, the null pointer means byte offset 0 in it.
    glDrawElements(GL_TRIANGLES, m_indices.size(), GL_UNSIGNED_INT, nullptr);
    m_vertexArray.release();
}

// Sampler names follow the shader's material: "myMaterial.texture_diffuse1",
// "...diffuse2", "myMaterial.texture_specular1", "myMaterial.texture_normal0";
// texture i goes to unit i.
void RenderMesh::bindTextures(QOpenGLShaderProgram *program)
{
    int diffuse = 1;
    int specular = 1;
    // Numbers count per type, units per list position: diffuse, specular, diffuse become diffuse1,
    // specular1, diffuse2 on units 0, 1, 2.
    for (int i = 0; i < m_textures.size(); ++i) {
        const MeshTexture &texture = m_textures.at(i);
        QString number;
        if (texture.type == QLatin1String("texture_diffuse"))
            number = QString::number(diffuse++);
        else if (texture.type == QLatin1String("texture_specular"))
            number = QString::number(specular++);
        else if (texture.type == QLatin1String("texture_normal"))
            number = QStringLiteral("0");
        const QByteArray uniform = "myMaterial." + texture.type.toLatin1() + number.toLatin1();
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, texture.id);
        program->setUniformValue(uniform.constData(), i);
    }
    // Leaves unit 0 active for texture binds that follow; the mesh's textures stay bound.
    glActiveTexture(GL_TEXTURE0);
}

void RenderMesh::deleteTextures()
{
    if (m_textures.isEmpty() || !useCurrentContext("deleteTextures"))
        return;
    // Iterating for writing detaches the shared list, so copies of the mesh keep the old ids.
    for (MeshTexture &texture : m_textures) {
        if (texture.id == 0)
            continue;
        glDeleteTextures(1, &texture.id);
        // A zeroed id is skipped if this is called again.
        texture.id = 0;
    }
}
