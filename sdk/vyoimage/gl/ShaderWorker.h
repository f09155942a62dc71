#pragma once

#include "gl/ShaderVertex.h"

#include <QByteArray>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShader>
#include <QString>
#include <QVector>

#include <opencv2/core/matx.hpp>

#include <memory>
#include <vector>

class QOpenGLShaderProgram;
class QOpenGLVertexArrayObject;
class ShaderWorkerTestAccess;

namespace cv {
class Subdiv2D;
}

// One linked GLSL program of the engine with what it takes to draw with it:
// the model, view and projection matrices, and the geometry (by default a quad
// covering the whole target, texture (0, 0) at clip (-1, -1), so pictures go
// through unflipped). Shader files are written in the OpenGL 2 dialect without
// a version line; a header fitting the context's GLSL version goes in front.
//
// Created, used and destroyed on its owner's thread with the owner's context
// current. Matrix operations multiply on the right, as QMatrix4x4 does; those
// that "upload" set mvp := projection * view * model and then "mvpMatrix".
class ShaderWorker : public QOpenGLFunctions
{
public:
    ShaderWorker();
    ShaderWorker(const QString &vertexPath, const QString &fragmentPath);
    virtual ~ShaderWorker();
    Q_DISABLE_COPY(ShaderWorker)

    // GLSL version of the current context as major * 100 + minor, read once
    // per process; 110 when it cannot be parsed, 0 on OpenGL ES.
    static int glslVersion();
    // Lines put in front of an old-dialect shader so it compiles at that
    // version; no version line for a version of 0 or less.
    static QByteArray compatibilityHeader(int glslVersion, QOpenGLShader::ShaderType stage);

    bool initShaders(const QString &vertexPath, const QString &fragmentPath);
    bool isValid() const;
    QOpenGLShaderProgram *program() const;
    bool bind();
    void setUniformValue(const char *name, float value);

    void resetMatrices();
    void setSquarePerspective();
    void scaleModel(float sx, float sy);
    void translateModel(float x, float y, float z);
    void rotateModel(float angle, float x, float y, float z);
    void multiplyModel(const QMatrix4x4 &matrix);
    void rotateModelAtEdge(float angle, float x, float y, float z);
    void flipProjection();
    void set3dUniforms();

    void initVertexBuffers();
    void draw();
    void drawTriangles();

    // Splits the whole target of width x height pixels into triangles, the
    // same ones for the same size: a Delaunay triangulation of points on its
    // border and scattered inside. Each triangle keeps its place and shows the
    // texture there. Returns the triangle count, 0 when nothing was built.
    int buildShredMesh(int width, int height);
    int shredTriangleCount() const;
    // The next draws show only that triangle of the shred mesh; selectQuad()
    // goes back to the whole quad.
    void selectShredTriangle(int index);
    void selectQuad();
    // Replaces the triangles of the mesh with these, corners in pixels of a
    // width x height target (texture where they lie), and selects them all
    // for the next draws. Returns their count.
    int setTriangles(const std::vector<cv::Vec6f> &triangles, int width, int height);

private:
    friend class ::ShaderWorkerTestAccess;

    bool addStage(QOpenGLShader::ShaderType stage, const QString &path);
    bool linkAndBind();
    void uploadMvp();
    void pointAttributes();
    void uploadGeometry();
    void fillTriangles(const std::vector<cv::Vec6f> &triangles, int width, int height);
    void drawElements(GLenum mode);

    std::unique_ptr<QOpenGLShaderProgram> m_program;
    // Triangulated meshes (lip and shred) and the whole quad kept beside them.
    QVector<quint16> m_shredIndices;
    QVector<ShaderVertex> m_shredVertices;
    QVector<quint16> m_quadIndices;
    QVector<ShaderVertex> m_quadVertices;
    QMatrix4x4 m_mvp;
    QMatrix4x4 m_projection;
    QMatrix4x4 m_view;
    QMatrix4x4 m_model;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indexBuffer{QOpenGLBuffer::IndexBuffer};
    int m_indexCount = 4;
    int m_indexOffset = 0;
    bool m_valid = false;
    std::unique_ptr<cv::Subdiv2D> m_subdivision;
    QVector<float> m_borderPoints;
    int m_shredTriangleCount = 0;
    std::unique_ptr<QOpenGLVertexArrayObject> m_vertexArray;
    int m_positionLocation = -1;
    int m_texcoordLocation = -1;
};
