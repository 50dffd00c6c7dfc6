// Debug traces appended to "debugtrace" in the trouble folder, one line each.
#include "core/options/debug_trace.h"

#include <cstdarg>
#include <cstdio>

#include "core/options/file_names.h"
#include "core/options/system_options.h"

void debug_trace(const char* tag, const char* format, ...)
{
    if (!debug_file_enabled(tag, true))
        return;
    // Opened and closed per line, like the panic log: a trace written just
    // before a crash is on disc.
    std::FILE* out = std::fopen(fqname("debugtrace", TROUBLEPREFIX, 3), "a");
    if (!out)
        return;
    std::fprintf(out, "%s: ", tag);
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fputc('\n', out);
    std::fclose(out);
}
