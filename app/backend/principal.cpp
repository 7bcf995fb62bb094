// Entry point of talvex-tracker.
#include "app/backend/programa/programa.h"

// Read by the allocator bundled in DuckDB after its own settings: memory freed by a statement is given back
// to the system after half a minute without use instead of one second, so that the player's next click,
// seconds later, does not fault every page of its working set in again.
extern "C" {
extern const char* duckdb_je_malloc_conf_2_conf_harder;
__attribute__((visibility("default"))) const char* duckdb_je_malloc_conf_2_conf_harder =
    "dirty_decay_ms:30000,muzzy_decay_ms:30000";
}

int main(int argc, char** argv) { return talvex::app::principal(argc, argv); }
