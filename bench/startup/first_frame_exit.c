/* Preloaded into a program that draws through GLFW: ends it right after its first frame is
   presented, so that a whole run measures the start-up up to the first picture. When file
   descriptor 3 is open it first reports there how many shared objects are loaded and the
   resident memory at that moment. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

typedef struct GLFWwindow GLFWwindow;

static int CountObject(struct dl_phdr_info* info, size_t size, void* count)
{
    (void)size;
    if (info->dlpi_name != 0 && info->dlpi_name[0] != '\0') ++*(int*)count;
    return 0;
}

static long ResidentKb(void)
{
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    if (status == 0) return kb;
    while (fgets(line, sizeof line, status) != 0)
        if (strncmp(line, "VmRSS:", 6) == 0) sscanf(line + 6, "%ld", &kb);
    fclose(status);
    return kb;
}

void glfwSwapBuffers(GLFWwindow* window)
{
    void (*real)(GLFWwindow*) = 0;
    /* POSIX's way of turning dlsym's object pointer into a function pointer. */
    *(void**)&real = dlsym(RTLD_NEXT, "glfwSwapBuffers");
    if (real != 0) real(window);
    int objects = 0;
    dl_iterate_phdr(CountObject, &objects);
    dprintf(3, "%d %ld\n", objects, ResidentKb());
    _exit(0);
}
