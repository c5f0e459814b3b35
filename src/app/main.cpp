// The program's entry.
#include "app/AppStartup.h"

int main(int argc, char** argv) {
    return RunQuelto(argc, argv);
}
