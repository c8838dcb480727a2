#pragma once
// The bound of one fill: while a CFillWait is alive on a thread, every wait for the server on
// that thread (WaitForArrival and the accessors built on it) ends by the fill's bound, one wait
// limit for all of them; once one wait has run out, the later ones only look, so the fill ends
// and draws with what it has. The bound counts only the time spent waiting: a pass that is slow
// to draw on a busy machine still gives the server its one bound, so a record that never comes
// is waited for once and then remembered, not looked at again and again.
//
// Opening a CFillWait is the one way to open a fill. The main loop opens one for each pass, and
// every click, screen change and update runs inside it. A CFillWait opened while another is
// alive on the same thread opens nothing: it shares the open one's bound. So the fills that
// screens open where they fill count only when no pass is open (a screen driven directly, as
// the tests do).
#include <cstdint>

class CFillWait {
public:
    CFillWait();
    ~CFillWait();
    CFillWait(const CFillWait&) = delete;
    CFillWait& operator=(const CFillWait&) = delete;

    // True once the open fill's bound is used up or one of its waits has run out.
    bool Expired() const;

    // Milliseconds left of the open fill's bound on the calling thread (the full wait limit when
    // none is open, 0 once it has run out).
    static unsigned RemainingOfCurrent();
    // A wait of the open fill ran out: the rest of the fill only looks.
    static void ExpireCurrent();

private:
    CFillWait* m_Outer = nullptr; // the fill that was open when this one was made, or null
    uint32_t m_Start; // the thread's time spent waiting when the fill opened
    bool m_Expired = false;
};
