// The yardstick for the tracker's start-up: a bare GLFW window of the tracker's size with an
// OpenAL device playing eight looping sources, and nothing else. Built with BARE_WINDOW_DRAWS
// it also draws one textured, blended quad a frame: a software OpenGL compiles its shaders at
// the first draw, which a window that only clears never pays.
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

#ifdef BARE_WINDOW_DRAWS
    std::vector<unsigned char> texels(64 * 64 * 4, 200);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glMatrixMode(GL_PROJECTION);
    glOrtho(0.0, 640.0, 475.0, 0.0, -1.0, 1.0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
#endif

    while (!glfwWindowShouldClose(window)) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
#ifdef BARE_WINDOW_DRAWS
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(8.0f, 8.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(72.0f, 8.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(72.0f, 72.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(8.0f, 72.0f);
        glEnd();
#endif
        glfwSwapBuffers(window);
        glfwPollEvents();
    }
    return 0;
}
