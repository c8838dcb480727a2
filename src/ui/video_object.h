#pragma once
// A movie inside a screen: opened by the event "START", stepped on every main-loop pass, drawn
// through the back buffer or straight into the window, and reported at its end with the event
// ("VideoEnds", movie file name).
#include <string>

#include "ui/screen_object.h"

class CMovie;
class CStaticGraphic;

class CVideoObject : public CScreenObject {
public:
    // While hold is set the movie is not stepped.
    CVideoObject(std::string name, std::string movieFile, bool loop, bool viaBackBuffer, bool hold);
    ~CVideoObject() override;

    // Closes an open movie and makes the next "START" open movieFile.
    void SetVideo(std::string movieFile, bool loop);
    bool IsOpen() const { return m_Open; }
    CMovie* GetMovie() const { return m_Movie; }
    const std::string& GetMovieFile() const { return m_MovieFile; }

    void HandleEvent(const std::string& target, const std::string& message) override;
    void Update() override;
    void Draw() override;
    void Hide() override;
    void SaveLayout(FILE* file) override;

protected:
    void Close();
    void StepMovie();

    bool m_Loop;
    CMovie* m_Movie = nullptr;
    std::string m_MovieFile;
    bool m_Open = false;
    bool m_RedrawOnClose = true;
    bool m_ViaBackBuffer;
    bool m_Finished = true;
    bool m_Hold;
    bool m_EndPending = false;           // a movie that failed to open ends on the next pass
    CStaticGraphic* m_Placeholder = nullptr; // the still picture shown instead of a missing movie
};
