#include "Entry.h"

#include "Application.h"

#include <new>

using namespace vcl;

int RunApplication(void (*createForms)())
{
    try {
        Application->Initialize();
        createForms();
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::bad_alloc&) {
        Application->ShowException(EOutOfMemory());
    } catch (...) {
        // A foreign exception carries nothing the report could show; report an empty one.
        try {
            throw Exception("");
        } catch (const Exception& e) {
            Application->ShowException(e);
        }
    }
    return 0;
}
