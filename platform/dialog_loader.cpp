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

#include "platform/dialogs_module.h"
#include "platform/file.h"

namespace {

c_DialogAnswers dialogAnswers;

struct DialogModule {
    decltype(&KloxDialogRequest) request = nullptr;
    decltype(&KloxDialogConfirm) confirm = nullptr;
};

// Opened once and never closed: GTK cannot be unloaded.
const DialogModule& Module()
{
    static const DialogModule module = [] {
        DialogModule opened;
        const std::string path = FileExecutableFolder() + "/" KLOX_DIALOGS_MODULE;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            opened.request = reinterpret_cast<decltype(opened.request)>(dlsym(handle, "KloxDialogRequest"));
            opened.confirm = reinterpret_cast<decltype(opened.confirm)>(dlsym(handle, "KloxDialogConfirm"));
        }
        if (opened.request == nullptr || opened.confirm == nullptr) {
            const char* reason = dlerror();
            std::fprintf(stderr, "klox: no dialogs: %s\n", reason != nullptr ? reason : path.c_str());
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

}  // namespace

String FileRequest(const String& title, const String& filter, bool save, const String& start)
{
    if (dialogAnswers.request != nullptr) return dialogAnswers.request(title, filter, save, start);
    if (Module().request == nullptr) return String();
    char* chosen = Module().request(TextToSystemUtf8(title).c_str(), TextToSystemUtf8(filter).c_str(), save ? 1 : 0,
                                    TextToSystemUtf8(start).c_str(), OwnerWindow());
    if (chosen == nullptr) return String();
    const String path = TextFromSystemUtf8(chosen);
    std::free(chosen);
    return path;
}

bool FileConfirm(const String& title, const String& text, bool serious)
{
    if (dialogAnswers.confirm != nullptr) return dialogAnswers.confirm(title, text, serious);
    if (Module().confirm == nullptr) return false;
    return Module().confirm(TextToSystemUtf8(title).c_str(), TextToSystemUtf8(text).c_str(), serious ? 1 : 0,
                            OwnerWindow()) != 0;
}

void FileSetDialogAnswers(const c_DialogAnswers& answers) { dialogAnswers = answers; }
