// The message-type rule list and its look-up.
#include "core/options/pattern_rules.h"

#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/pattern.h"

message_type_rule* message_type_rules = nullptr;

bool message_type_add(int type, const char* pattern)
{
    if (!pattern || !*pattern)
        return false;
    regex_object* compiled = regex_allocate();
    if (!compiled || !regex_build(pattern, compiled)) {
        config_error_printf("%s: %s", "MSGTYPE regex error",
                            compiled ? regex_error_text(compiled) : "out of memory");
        regex_release(compiled);
        return false;
    }
    auto* rule = static_cast<message_type_rule*>(alloc_or_panic(sizeof(message_type_rule)));
    rule->type = type;
    rule->regex = compiled;
    rule->pattern = dup_string(pattern);
    rule->next = message_type_rules;
    message_type_rules = rule;
    return true;
}

int message_type_for(const char* text, bool no_repeat)
{
    for (const message_type_rule* rule = message_type_rules; rule; rule = rule->next) {
        if (regex_matches(text, rule->regex))
            return rule->type;
    }
    return no_repeat ? msg_type_norep : msg_type_show;
}

int count_message_types()
{
    int count = 0;
    for (const message_type_rule* rule = message_type_rules; rule; rule = rule->next)
        ++count;
    return count;
}

void remove_message_type(int index)
{
    message_type_rule** link = &message_type_rules;
    for (int i = 0; *link && i < index; ++i)
        link = &(*link)->next;
    message_type_rule* rule = *link;
    if (!rule)
        return;
    *link = rule->next;
    regex_release(rule->regex);
    std::free(rule->pattern);
    std::free(rule);
}

bool menu_color_for(const char* /*text*/, int* /*colour*/, int* /*attr*/)
{
    // No menu-colour rule can be given yet.
    return false;
}
