#include "app/SharedGlContext.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QThread>

// Exported by Qt GUI, which declares it only in its private headers; the windows and the web engine
// read the context back through it.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace velmora::app {

void SharedGlContext::chooseOpenGL() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

SharedGlContext::SharedGlContext() : maker_([this] { make(); }) {}

SharedGlContext::~SharedGlContext() {
    install();
    qt_gl_set_global_share_context(nullptr);
}

void SharedGlContext::make() {
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
    // As Qt's own: a context that cannot be made leaves the maps without theirs, not the client.
    context->create();
    // Its group goes when the context does, later on the main thread, and a group left with this
    // thread, which has ended by then, would never be deleted.
    QThread* const mainThread = QCoreApplication::instance()->thread();
    context->shareGroup()->moveToThread(mainThread);
    context->moveToThread(mainThread);
    context_ = std::move(context);
}

void SharedGlContext::install() {
    if (installed_)
        return;
    maker_.join();
    installed_ = true;
    // Windows and the web engine take the context from here; the attribute that would have Qt make
    // it may only be set before the application object.
    qt_gl_set_global_share_context(context_.get());
}

}  // namespace velmora::app
