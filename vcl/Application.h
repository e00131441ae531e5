#pragma once
#include "Component.h"
#include "platform/Platform.h"

#include <string>

namespace vcl {

class TForm;

// The application is the loop's client: the platform's loop asks it to flush the forms and
// hands it whatever a platform callback throws.
class TApplication : public TComponent, private platform::LoopClient {
public:
    // The first application made becomes the global `Application` until it is destroyed, and
    // the installed platform's loop client.
    TApplication();
    // Destroys the forms it owns.
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Runs the registered initialisation hook, if any.
    void Initialize();

    // Makes a form owned by the application and stores it in *reference; the first form made
    // this way becomes the main form.
    template <class T>
    void CreateForm(T** reference)
    {
        T* form = new T(this);
        *reference = form;
        if (!MainForm)
            MainForm = form;
    }

    // Shows the main form and dispatches events until the application terminates.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The title of exception reports and of the taskbar entry: unless set, the program file's
    // name without directory and without everything from its first ".", lower case after the
    // first character ("READER.EXE" gives "Reader").
    AnsiString GetTitle() const;
    void SetTitle(const AnsiString& title) { title_ = title; titleSet_ = true; }

    // The exception report: a modal error box with the title as caption.
    void ShowException(const Exception& e);
    // Reports the exception being handled; call only inside a catch block. The silent abort is
    // dropped, foreign exceptions get the run time's generic message.
    void HandleException() noexcept;

    // Runs one event's work on behalf of the platform: exceptions end here, and the loop is
    // asked to bring the forms' layout, peers and focus up to date before it next paints (not
    // now: the platform's input handler is still on the stack). Never throws.
    template <class F>
    void Dispatch(F&& work) noexcept
    {
        try {
            work();
        } catch (...) {
            HandleException();
        }
        RequestFlush();
    }

    TForm* MainForm = nullptr; // owned as a component, like every form the application made
    int HintPause = 500;
    int HintHidePause = 2500;

    static void (*InitProc)();

private:
    void FlushWork() noexcept override;
    // One piece of what the forms' controls put off, in creation order; a failure is reported
    // and the work goes on with the next piece.
    bool IdleWork() noexcept override;
    void ReportException() noexcept override { HandleException(); }
    void RequestFlush() noexcept;
    void FlushForms();
    // The component at index as a form, or null.
    TForm* FormAt(int index) const;
    bool terminated_ = false;
    bool flushing_ = false;
    bool flushAgain_ = false;
    AnsiString title_;
    bool titleSet_ = false;
};

extern TApplication* Application; // not owned

// The default title for a program file path.
AnsiString TitleFromExecutable(const std::string& path);
// The text of an exception report for a message.
AnsiString ReportText(const AnsiString& message);

} // namespace vcl
