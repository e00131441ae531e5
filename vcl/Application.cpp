#include "Application.h"

#include "Form.h"
#include "platform/Platform.h"

#include <cctype>
#include <new>

namespace vcl {

TApplication* Application = nullptr;
void (*TApplication::InitProc)() = nullptr;

TApplication::TApplication() : TComponent(nullptr)
{
    if (!Application)
        Application = this;
    if (platform::Platform* p = platform::Installed(); p && !p->GetLoopClient())
        p->SetLoopClient(this);
}

TApplication::~TApplication()
{
    // Forms go while the global still names this application, so they can check MainForm.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    if (Application == this)
        Application = nullptr;
    if (platform::Platform* p = platform::Installed(); p && p->GetLoopClient() == this)
        p->SetLoopClient(nullptr);
}

void TApplication::Initialize()
{
    if (InitProc)
        InitProc();
}

void TApplication::Run()
{
    if (!MainForm)
        return;
    platform::Platform& p = platform::Current();
    p.hintPauseMs = HintPause;
    p.hintHidePauseMs = HintHidePause;
    if (!p.GetLoopClient())
        p.SetLoopClient(this);
    MainForm->ShowMain(p.StartupShowCommand());
    if (!terminated_)
        p.Run();
}

void TApplication::RequestFlush() noexcept
{
    try {
        platform::Current().RequestFlush();
    } catch (...) {
        HandleException();
    }
}

void TApplication::FlushWork() noexcept
{
    // A report of a failed flush runs a modal loop, which flushes before it paints: that inner
    // flush waits for this one, which runs once more when the report is dismissed.
    if (flushing_) {
        flushAgain_ = true;
        return;
    }
    flushing_ = true;
    do {
        flushAgain_ = false;
        try {
            FlushForms();
        } catch (...) {
            HandleException();
        }
    } while (flushAgain_ && !terminated_);
    flushing_ = false;
}

bool TApplication::IdleWork() noexcept
{
    try {
        for (int i = 0; i < ComponentCount(); ++i)
            if (TForm* form = FormAt(i); form && form->DeferredStep())
                return true;
    } catch (...) {
        HandleException();
        return true;
    }
    return false;
}

void TApplication::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    platform::Current().Quit();
}

AnsiString TitleFromExecutable(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    AnsiString name = slash == std::string::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

AnsiString TApplication::GetTitle() const
{
    if (titleSet_)
        return title_;
    return TitleFromExecutable(platform::Current().ExecutablePath());
}

AnsiString ReportText(const AnsiString& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::ShowException(const Exception& e)
{
    platform::Current().ShowMessageBox(0, GetTitle(), ReportText(e.Message()), platform::MessageIcon::Error);
}

void TApplication::HandleException() noexcept
{
    try {
        try {
            throw;
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            ShowException(e);
        } catch (const std::bad_alloc&) {
            ShowException(EOutOfMemory());
        } catch (const std::exception& e) {
            ShowException(Exception(std::string("External exception: ") + e.what()));
        } catch (...) {
            ShowException(Exception("External exception"));
        }
    } catch (...) {
        // The report itself failed; there is nobody left to tell.
    }
}

TForm* TApplication::FormAt(int index) const
{
    TControl* c = Components(index)->AsControl();
    return c ? c->AsForm() : nullptr;
}

void TApplication::FlushForms()
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (TForm* form = FormAt(i))
            form->Flush();
}

} // namespace vcl
