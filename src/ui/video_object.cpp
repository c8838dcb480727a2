#include "ui/video_object.h"

#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/movie.h"
#include "platform/surface.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"

#include <algorithm>

CVideoObject::CVideoObject(std::string name, std::string movieFile, bool loop, bool viaBackBuffer, bool hold)
    : CScreenObject(std::move(name)), m_Loop(loop), m_MovieFile(std::move(movieFile)),
      m_ViaBackBuffer(viaBackBuffer), m_Hold(hold)
{
}

CVideoObject::~CVideoObject()
{
    CloseVideo(m_Movie);
}

void CVideoObject::Close()
{
    CloseVideo(m_Movie);
    m_Open = false;
    m_Movie = nullptr;
}

void CVideoObject::SetVideo(std::string movieFile, bool loop)
{
    Close();
    m_MovieFile = std::move(movieFile);
    m_Loop = loop;
    m_RedrawOnClose = false;
    m_Finished = true;
    m_EndPending = false;
}

void CVideoObject::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == m_Name) {
        if (message == "START") {
            if (!m_Open) {
                m_Finished = true;
                m_Movie = OpenVideo(m_MovieFile.c_str());
                if (m_Movie != nullptr) {
                    m_Open = true;
                    m_EndPending = false;
                    GetVideoSize(m_Movie, &m_Width, &m_Height);
                } else {
                    // A still picture can take the movie's place ("ChangeGraphic="); one is enough.
                    if (m_Placeholder == nullptr) {
                        m_Placeholder = new CStaticGraphic(m_Name, "", m_X, m_Y);
                        AddChild(m_Placeholder);
                    }
                    // Nothing will play, so the end is reported on the next pass: a screen
                    // waiting for it must not wait for ever.
                    m_EndPending = true;
                }
            } else {
                GotoVideoFrame(m_Movie, 0);
            }
        } else if (message == "STOP") {
            m_EndPending = false;
            if (m_Open) {
                Close();
                if (m_RedrawOnClose) Redraw();
            }
        }
    }
    CScreenObject::HandleEvent(target, message);
}

void CVideoObject::StepMovie()
{
    // Every frame goes through the back buffer and the screen's draw, never straight to the
    // window: whatever lies over the movie must stay over it.
    bool direct = false;
    bool finished = PlayVideoFrame(m_Movie, &direct, m_X, m_Y);
    if (direct) Redraw();
    if (finished) {
        if (m_Loop) {
            GotoVideoFrame(m_Movie, 0);
            finished = false;
        } else {
            Close();
            if (m_RedrawOnClose) Redraw();
        }
        m_Finished = finished;
        SendEvent("VideoEnds", m_MovieFile);
        return;
    }
    m_Finished = finished;
}

void CVideoObject::Update()
{
    if (m_Open && !m_Hold) StepMovie();
    if (m_EndPending) {
        m_EndPending = false;
        SendEvent("VideoEnds", m_MovieFile);
    }
    CScreenObject::Update();
}

void CVideoObject::Draw()
{
    if (!m_Visible) return;
    CScreenObject::Draw();
    CSurface* buffer = g_BackBuffer;
    if (m_Open && !m_Finished && buffer != nullptr && buffer->GetPixels() != nullptr &&
        buffer->GetFormat() == g_MovieSurfaceFormat) {
        // Only inside the clip: what is drawn after the movie is drawn only there, and must
        // stay over it everywhere else.
        int cx, cy, cw, ch;
        GetClipRect(&cx, &cy, &cw, &ch);
        const int left = std::max(cx, 0), top = std::max(cy, 0);
        const int right = std::min(cx + cw, buffer->GetWidth()), bottom = std::min(cy + ch, buffer->GetHeight());
        if (right > left && bottom > top)
            CopyVideoFrameWindow(m_Movie, buffer->GetPixels(), buffer->GetWidth() * BytesPerPixel(buffer->GetFormat()),
                                 left, top, right - left, bottom - top, m_X, m_Y);
    }
}

void CVideoObject::Hide()
{
    CScreenObject::Hide();
    m_EndPending = false;
    if (m_Open) Close();
}

void CVideoObject::SaveLayout(FILE* file)
{
    std::fprintf(file, "Name=%s,LOOP=%s,VIDEO=%s\n", m_Name.c_str(), m_Loop ? "TRUE" : "FALSE", m_MovieFile.c_str());
}
