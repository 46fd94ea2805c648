// FileRequest and FileConfirm: the test seam's answers, or the dialogs of the dialog module,
// opened beside the executable when the first dialog is asked for. When it cannot be opened
// (missing, or GTK not installed), every dialog counts as cancelled.
#include <dlfcn.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/dialogs.h"
#include "platform/files/dialogs_module.h"
#include "platform/files/file.h"
#include "platform/loop/app.h"
#include "platform/loop/input.h"

namespace {

c_DialogAnswers dialogAnswers;
std::string moduleFolder;  // empty: the executable's folder

struct DialogModule {
    decltype(&KloxDialogRequest) request = nullptr;
    decltype(&KloxDialogConfirm) confirm = nullptr;
    decltype(&KloxDialogFilterLists) filterLists = nullptr;
};

// Opened once and never closed: GTK cannot be unloaded.
const DialogModule& Module()
{
    static const DialogModule module = [] {
        DialogModule opened;
        const std::string path = (moduleFolder.empty() ? FileExecutableFolder() : moduleFolder) + "/" KLOX_DIALOGS_MODULE;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            opened.request = reinterpret_cast<decltype(opened.request)>(dlsym(handle, "KloxDialogRequest"));
            opened.confirm = reinterpret_cast<decltype(opened.confirm)>(dlsym(handle, "KloxDialogConfirm"));
            opened.filterLists = reinterpret_cast<decltype(opened.filterLists)>(dlsym(handle, "KloxDialogFilterLists"));
        }
        if (opened.request == nullptr || opened.confirm == nullptr || opened.filterLists == nullptr) {
            const char* reason = dlerror();
            AppReportLine(std::string("no dialogs: ") + (reason != nullptr ? reason : path.c_str()));
            return DialogModule();
        }
        return opened;
    }();
    return module;
}

// The tracker's window, which the dialog belongs to; 0 when there is none.
unsigned long OwnerWindow()
{
    GLFWwindow* tracker = glfwGetCurrentContext();
    return tracker != nullptr ? glfwGetX11Window(tracker) : 0;
}

String RequestThroughModule(const String& title, const String& filter, bool save, const String& start)
{
    if (Module().request == nullptr) return String();
    char* chosen = Module().request(TextEncodeUtf8(title).c_str(), TextEncodeUtf8(filter).c_str(), save ? 1 : 0,
                                    TextEncodeUtf8(start).c_str(), OwnerWindow());
    if (chosen == nullptr) return String();
    // A byte that is no UTF-8 comes back escaped: the file loaded and saved is the file picked.
    const String path = TextDecodeStrictUtf8(chosen);
    std::free(chosen);
    return path;
}

bool ConfirmThroughModule(const String& title, const String& text, bool serious)
{
    if (Module().confirm == nullptr) return false;
    return Module().confirm(TextEncodeUtf8(title).c_str(), TextEncodeUtf8(text).c_str(), serious ? 1 : 0,
                            OwnerWindow()) != 0;
}

}  // namespace

// A key held when a dialog opened is let go over the dialog, where the tracker never hears of it.
String FileRequest(const String& title, const String& filter, bool save, const String& start)
{
    const String chosen = dialogAnswers.request != nullptr ? dialogAnswers.request(title, filter, save, start)
                                                           : RequestThroughModule(title, filter, save, start);
    InputForgetHeldKeys();
    return chosen;
}

bool FileConfirm(const String& title, const String& text, bool serious)
{
    const bool ok = dialogAnswers.confirm != nullptr ? dialogAnswers.confirm(title, text, serious)
                                                     : ConfirmThroughModule(title, text, serious);
    InputForgetHeldKeys();
    return ok;
}

bool FileFilterLists(const String& filter, const String& name)
{
    if (Module().filterLists == nullptr) return false;
    return Module().filterLists(TextEncodeUtf8(filter).c_str(), TextEncodeUtf8(name).c_str()) != 0;
}

void FileSetDialogModuleFolder(const std::string& nativeFolder) { moduleFolder = nativeFolder; }

void FileSetDialogAnswers(const c_DialogAnswers& answers) { dialogAnswers = answers; }
