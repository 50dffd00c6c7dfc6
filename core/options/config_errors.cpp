// The stack of configuration-error collections.
#include "core/options/config_errors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/options/file_names.h"

namespace {

// Keeps nested error collections as a linked stack with the newest on top. config_error_begin
// pushes one, config_error_line notes the line being read, config_error_add counts and shows an
// error against it, and config_error_end prints the total and pops it. A separate running total
// spans all collections and is not lowered when one closes.
struct config_error_context {
    int line_number = 0;
    int error_count = 0;
    bool line_shown = false;
    bool from_file = false;
    bool secure = false;
    char line[1024] = "";
    char source[256] = "";
    config_error_context* below = nullptr;
};

config_error_context* open_collections = nullptr;
int errors_counted = 0;

void copy_bounded(char* to, const char* from, std::size_t size)
{
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand;
    // a 1024-byte field holds 1023 bytes of text.
    std::strncpy(to, from ? from : "", size - 1);
    to[size - 1] = '\0';
}

} // namespace

void config_error_begin(bool from_file, const char* source, bool secure)
{
    // Built in allocated memory so that config_error_end can release it with free; the type has
    // nothing that needs a destructor.
    auto* context = new (alloc_or_panic(sizeof(config_error_context))) config_error_context;
    context->from_file = from_file;
    context->secure = secure;
    copy_bounded(context->source, source, sizeof context->source);
    context->below = open_collections;
    open_collections = context;
}

bool config_error_line(const char* line)
{
    config_error_context* context = open_collections;
    if (!context || (context->secure && context->error_count > 0))
        return false;
    ++context->line_number;
    // The first error on a line prints the line itself; later errors on the same line are listed
    // beneath it without repeating it.
    context->line_shown = false;
    copy_bounded(context->line, line, sizeof context->line);
    return true;
}

void config_error_add(const char* error)
{
    if (!error || !*error)
        error = "Unknown error";
    // Counted before the check for a collection, so errors raised outside any collection enter the
    // total too.
    ++errors_counted;
    config_error_context* context = open_collections;
    if (!context) {
        msg_plain("%s%s.", windows_up ? "" : "config_error_add: ", error);
        live_port.wait_synch();
        return;
    }
    ++context->error_count;
    if (!context->line_shown && !context->secure) {
        msg_plain("\n%s", context->line);
        context->line_shown = true;
    }
    char line_part[32] = "";
    // Line number 0 means no line has been read yet, so there is no number to show.
    if (context->line_number > 0 && !context->secure)
        std::snprintf(line_part, sizeof line_part, "Line %d: ", context->line_number);
    msg_plain("%s %s%s.", context->secure ? "Error:" : " *", line_part, error);
}

int config_error_end()
{
    config_error_context* context = open_collections;
    if (!context)
        return 0;
    int count = context->error_count;
    if (count > 0) {
        msg_plain("\n%d error%s in %s.\n", count, count >= 2 ? "s" : "",
                  *context->source ? context->source : config_file_name);
        live_port.wait_synch();
    }
    open_collections = context->below;
    std::free(context);
    return count;
}

int config_errors_counted()
{
    return errors_counted;
}
