// The yardstick for the tracker's start-up: a bare GLFW window of the tracker's size with an
// OpenAL device playing eight looping sources, and nothing else.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <vector>

int main()
{
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    GLFWwindow* window = glfwCreateWindow(640, 475, "bare", nullptr, nullptr);
    if (window == nullptr) return 1;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr || !alcMakeContextCurrent(context)) std::fprintf(stderr, "bare: no sound device\n");
    std::vector<short> cycle(64);
    for (size_t i = 0; i < cycle.size(); ++i) cycle[i] = static_cast<short>(8000.0 * std::sin(i * 6.2831853 / 64));
    ALuint buffer = 0;
    ALuint sources[8] = {};
    if (context != nullptr) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, cycle.data(), static_cast<ALsizei>(cycle.size() * sizeof(short)), 16744);
        alGenSources(8, sources);
        for (ALuint source : sources) {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            alSourcePlay(source);
        }
    }

    while (!glfwWindowShouldClose(window)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        glfwPollEvents();
    }
    return 0;
}
