#pragma once
// Looking at and closing top-level windows on a test X server (Xvfb). Include after gtest:
// Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

// The first window below `from` (depth first) whose title is `name`, or 0.
inline Window FindWindowByName(Display* display, Window from, const char* name)
{
    char* found = nullptr;
    if (XFetchName(display, from, &found) != 0 && found != nullptr) {
        bool match = std::string(found) == name;
        XFree(found);
        if (match) return from;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, from, &root, &parent, &children, &count) == 0) return 0;
    Window result = 0;
    for (unsigned i = 0; i < count && result == 0; ++i)
        result = FindWindowByName(display, children[i], name);
    if (children != nullptr) XFree(children);
    return result;
}

// Asks the window to close as a window manager does.
inline void SendCloseRequest(Display* display, Window window)
{
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

// Fills what pointer events share: where they happen, on the window's screen, now.
template <class PointerEvent>
inline void AimAt(PointerEvent& e, Display* display, Window window, int x, int y)
{
    e.display = display;
    e.window = window;
    e.root = DefaultRootWindow(display);
    e.x = x;
    e.y = y;
    e.same_screen = True;
    e.time = CurrentTime;
}

// A left click at (x, y) inside the window as the pointer makes it: a move there, a press and a
// release, delivered to the program that made the window.
inline void SendLeftClick(Display* display, Window window, int x, int y)
{
    XEvent move{};
    move.xmotion.type = MotionNotify;
    AimAt(move.xmotion, display, window, x, y);
    XSendEvent(display, window, False, NoEventMask, &move);
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent press{};
        press.xbutton.type = type;
        AimAt(press.xbutton, display, window, x, y);
        press.xbutton.button = Button1;
        press.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(display, window, False, NoEventMask, &press);
    }
    XFlush(display);
}

// A window that vanished between finding and asking is no error of the test's.
inline int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}
