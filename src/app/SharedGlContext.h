#pragma once

#include <QOpenGLContext>

#include <memory>
#include <thread>

namespace velmora::app {

// The OpenGL context that every window shares with the maps' web engine, whose views draw into it.
// Asked for before the application object, Qt makes it in that object's constructor, where loading
// the OpenGL driver holds the main thread for hundreds of milliseconds on a software renderer before
// any QML can load. Made here on a thread of its own instead, while the first window's QML loads.
class SharedGlContext {
public:
    // Before the application object: the windows draw with OpenGL, which the web engine needs.
    static void chooseOpenGL();

    // After the application object; starts making the context.
    SharedGlContext();
    ~SharedGlContext();
    SharedGlContext(const SharedGlContext&) = delete;
    SharedGlContext& operator=(const SharedGlContext&) = delete;

    // Before any window draws: waits for the context and has every window share it.
    void install();

private:
    void make();

    std::unique_ptr<QOpenGLContext> context_;
    std::thread maker_;
    bool installed_ = false;
};

}  // namespace velmora::app
