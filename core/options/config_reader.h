// The reader of the configuration files "sysconf" and ".ydelvorarc" (or the
// file the options variable names), and the line syntax shared with the
// symbol-set file and the wizard kit: comments, continued and over-long
// lines, and sections chosen at random by CHOOSE.
#pragma once

struct config_text_file;

// Which file is being read: the system file allows the sysconf statements.
enum : int { config_source_system = 0, config_source_user = 1 };

// The user configuration file's own name, ".ydelvorarc".
extern const char user_config_file_name[];

// The wizard kit file and the folder of the user's sound files, as the
// configuration statements WIZKIT and SOUNDDIR give them.
extern char wizkit_file_name[128];
extern char* user_sound_dir;
// In debug mode, adds the objects the wizard kit file names to the hero's
// inventory; nothing when the file cannot be opened.
void load_wizard_kit();

// Reads one configuration file; true when every statement was accepted. A
// file that cannot be opened gives false without a message. The caller opens
// the error collection around it.
bool read_configuration_file(const char* name, int source);
// The system file by name in the system configuration folder; a user file as
// named, else ".ydelvorarc" in the user's configuration folder, else in the
// current folder. Each name tried is kept in config_file_name.
config_text_file* open_configuration_file(const char* name, int source);

// A statement handler takes one complete statement and answers whether it
// was accepted.
using config_statement_handler = bool (*)(char* statement);
// Reads every line of file, handing each statement to handler; true when
// none failed.
bool load_config_file(config_text_file* file, config_statement_handler handler);
// One statement of a configuration file.
bool handle_config_line(char* statement);

// While a configuration file is read at start-up: whether this boolean or
// compound option was already given earlier in the file (counting this use),
// and the report of such a repeat.
bool is_duplicate_option(const char* text, bool compound);
void report_duplicate_option(const char* text, bool compound);
