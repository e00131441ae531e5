#pragma once

// The program's entry once the platform and the application object exist: initialise, create the
// forms, run the event loop. Whatever escapes is reported with the application's exception
// report; the result is always 0.
int RunApplication(void (*createForms)());
