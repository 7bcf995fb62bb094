// Entry point of talvex-tracker.
#include "app/backend/programa/programa.h"

int main(int argc, char** argv) { return talvex::app::principal(argc, argv); }
