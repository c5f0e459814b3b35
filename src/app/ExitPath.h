// The ways the program can end; the session is saved once, by whichever comes first.
#pragma once

enum class TExitPath {
    Window, // the user closes the main window, or takes "Выход" of its menu
    Menu,   // "Выход" of the module menu
    Logout, // the desktop asks for the data before a logout or shutdown; the program may go on
    Quit,   // the application's message loop ends
    Signal, // SIGTERM, SIGINT or SIGHUP
};
