// The two native dialogs, with GTK 3: the dialog module, opened by the program at the first
// dialog, so a run that never saves or loads pays nothing for GTK.
#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <cstring>
#include <string>

#include "platform/files/dialogs_module.h"

namespace {

// False when there is no display to show a dialog on: the dialog then counts as cancelled.
bool GtkReady()
{
    static int state = 0;  // 0 not tried, 1 ready, 2 unavailable
    if (state == 0) {
        // The program's texts and numbers stay in the C locale whatever the user's is.
        gtk_disable_setlocale();
        state = gtk_init_check(nullptr, nullptr) ? 1 : 2;
    }
    return state == 1;
}

// Makes the tracker's window the dialog's owner, so the window manager keeps the two together.
// Returns the owner's GDK handle (to release after the dialog), or null when there is none.
GdkWindow* OwnByTrackerWindow(GtkWidget* dialog, unsigned long id)
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    if (id == 0) return nullptr;
    GdkWindow* owner = gdk_x11_window_foreign_new_for_display(display, id);
    if (owner == nullptr) return nullptr;
    gtk_widget_realize(dialog);
    gdk_window_set_transient_for(gtk_widget_get_window(dialog), owner);
    return owner;
}

void ReleaseOwner(GdkWindow* owner)
{
    if (owner != nullptr) g_object_unref(owner);
}

// Lets the closed dialog disappear from the screen before the loop goes on.
void DrainEvents()
{
    while (gtk_events_pending()) gtk_main_iteration();
}

// "*." and the extension with each letter in both cases ("*.[dD][aA][tT]"): GTK's patterns
// tell the cases apart, and an extension may be written in either.
std::string PatternOfExtension(const std::string& extension)
{
    std::string pattern = "*.";
    for (const char c : extension) {
        const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper) {
            pattern += c;
            continue;
        }
        const char other = static_cast<char>(lower ? c - 'a' + 'A' : c - 'A' + 'a');
        pattern += {'[', c, other, ']'};
    }
    return pattern;
}

// Whether the pattern filter lists a file, judged on the characters of its own name: the chooser's
// display name of a name that is no UTF-8 ends in " (invalid encoding)", which no extension matches.
gboolean ListsName(const GtkFileFilterInfo* info, gpointer patternFilter)
{
    // The filter asks for the file name, which the chooser of local files always gives.
    if (info->filename == nullptr) return FALSE;
    gchar* base = g_path_get_basename(info->filename);
    gchar* name = g_utf8_make_valid(base, -1);
    g_free(base);
    GtkFileFilterInfo own{};
    own.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    own.display_name = name;
    const gboolean listed = gtk_file_filter_filter(GTK_FILE_FILTER(patternFilter), &own);
    g_free(name);
    return listed;
}

// "SongData:dat": the description before the colon, the extension after it.
GtkFileFilter* FilterOf(const std::string& filter)
{
    const size_t colon = filter.find(':');
    const std::string description = colon == std::string::npos ? filter : filter.substr(0, colon);
    const std::string extension = colon == std::string::npos ? std::string() : filter.substr(colon + 1);
    GtkFileFilter* pattern = gtk_file_filter_new();
    gtk_file_filter_add_pattern(pattern, extension.empty() ? "*" : PatternOfExtension(extension).c_str());
    g_object_ref_sink(pattern);
    GtkFileFilter* fileFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(fileFilter, description.c_str());
    const auto needed = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
    gtk_file_filter_add_custom(fileFilter, needed, ListsName, pattern, g_object_unref);
    return fileFilter;
}

// The start folder is taken below the working directory, never through the data folder.
std::string StartFolder(const std::string& start)
{
    if (!start.empty() && start[0] == '/') return start;
    gchar* current = g_get_current_dir();
    std::string absolute = std::string(current) + "/" + start;
    g_free(current);
    return absolute;
}

std::string RealRequest(const char* title, const char* filter, bool save, const char* start, unsigned long owner)
{
    if (!GtkReady()) return std::string();
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title, nullptr, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_add_filter(chooser, FilterOf(filter));
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, StartFolder(start).c_str());
    if (save) gtk_file_chooser_set_current_name(chooser, "");
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // Fits a 1024 x 768 screen with room for a panel.
    gtk_window_set_default_size(GTK_WINDOW(dialog), 760, 520);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    GdkWindow* ownerWindow = OwnByTrackerWindow(dialog, owner);

    std::string chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // The name's bytes as the system has them, UTF-8 or not: the program keeps every byte.
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name != nullptr) {
            chosen = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    ReleaseOwner(ownerWindow);
    DrainEvents();
    return chosen;
}

bool RealConfirm(const char* title, const char* text, bool serious, unsigned long owner)
{
    if (!GtkReady()) return false;
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, serious ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_OK_CANCEL, "%s", text);
    gtk_window_set_title(GTK_WINDOW(dialog), title);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    // Return answers OK: it is the default and holds the focus.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    if (ok != nullptr) {
        gtk_widget_set_can_default(ok, TRUE);
        gtk_widget_grab_default(ok);
        gtk_widget_grab_focus(ok);
    }
    GdkWindow* ownerWindow = OwnByTrackerWindow(dialog, owner);
    // Escape and closing the box give other responses than OK, so they count as Cancel.
    const bool answeredOk = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    gtk_widget_destroy(dialog);
    ReleaseOwner(ownerWindow);
    DrainEvents();
    return answeredOk;
}

}  // namespace

char* KloxDialogRequest(const char* title, const char* filter, int save, const char* start, unsigned long owner)
{
    const std::string chosen = RealRequest(title, filter, save != 0, start, owner);
    return chosen.empty() ? nullptr : strdup(chosen.c_str());
}

int KloxDialogConfirm(const char* title, const char* text, int serious, unsigned long owner)
{
    return RealConfirm(title, text, serious != 0, owner) ? 1 : 0;
}

int KloxDialogFilterLists(const char* filter, const char* name)
{
    GtkFileFilter* fileFilter = FilterOf(filter);
    g_object_ref_sink(fileFilter);
    // What the chooser hands a filter for a file of that name: its display name of a name that is
    // no UTF-8 ends in " (invalid encoding)", as GIO writes it.
    gchar* displayName = g_filename_display_basename(name);
    if (!g_utf8_validate(name, -1, nullptr)) {
        gchar* marked = g_strconcat(displayName, " (invalid encoding)", nullptr);
        g_free(displayName);
        displayName = marked;
    }
    GtkFileFilterInfo info{};
    info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
    info.filename = name;
    info.display_name = displayName;
    const bool listed = gtk_file_filter_filter(fileFilter, &info);
    g_free(displayName);
    g_object_unref(fileFilter);
    return listed ? 1 : 0;
}
