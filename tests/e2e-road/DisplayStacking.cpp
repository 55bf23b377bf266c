/*
 * Asks the X server itself whether a Qt window is in front and whether it has the input focus.
 * Both answers are false for a null window or when Qt is not running on X11. For the stacking, the
 * window is traced up to its top-level ancestor, then the root's children are searched from the
 * top down. Each answer is a snapshot that may be outdated right after the call.
 */
#include "e2e-road/DisplayStacking.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <span>

namespace velmora::test {
namespace {

// Replies from xcb are allocated with malloc and belong to the caller, so they need free() and not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

Reply<xcb_query_tree_reply_t> treeOf(xcb_connection_t* connection, xcb_window_t window) {
    return Reply<xcb_query_tree_reply_t>(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
}

// The span points into the reply, so the tree must outlive it.
std::span<const xcb_window_t> childrenOf(const xcb_query_tree_reply_t& tree) {
    return {xcb_query_tree_children(&tree), std::size_t(xcb_query_tree_children_length(&tree))};
}

// Input-only windows draw nothing, so one stacked on top must not count as covering the others.
bool isShown(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
           attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
}

// The root's child that holds the window: the window itself, or the frame a window manager put it in.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    // With window 30 in frame 20 under the root, the first pass climbs to 20 and the second
    // returns it, because its parent is the root.
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree = treeOf(connection, window);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

}  // namespace

bool isFrontmost(const QWindow* window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!window || !x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    const auto own = xcb_window_t(window->winId());
    const Reply<xcb_query_tree_reply_t> tree = treeOf(connection, own);
    if (!tree)
        return false;
    const xcb_window_t ownTop = topLevelOf(connection, own);
    // The root lists its children from the bottom of the stack to its top.
    const Reply<xcb_query_tree_reply_t> screen = treeOf(connection, tree->root);
    if (!screen)
        return false;
    const std::span<const xcb_window_t> stack = childrenOf(*screen);
    // The first shown window decides: if the stack is A, B, C from the bottom and C is unmapped, B
    // is in front and A is not queried.
    for (auto above = stack.rbegin(); above != stack.rend(); ++above) {
        if (isShown(connection, *above))
            return *above == ownTop;
    }
    return false;
}

bool holdsKeyboard(const QWindow* window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!window || !x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return focus && focus->focus == xcb_window_t(window->winId());
}

}  // namespace velmora::test
