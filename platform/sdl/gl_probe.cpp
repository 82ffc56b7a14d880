// The OpenGL probe: the asking side and the copy of the program that answers.
#include "platform/sdl/gl_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace plat {
namespace {
constexpr const char* PROBE_VARIABLE = "KORVEL_GL_PROBE";
// Long enough for a cold start of a software rasteriser on a slow machine.
constexpr int PROBE_TIMEOUT_MS = 5000;

// The copy's whole life: answer on stdout and end before the game starts.
[[noreturn]] void AnswerProbe() {
  const char* answer = "unknown";
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r) answer = RendersInSoftware(r) ? "software" : "hardware";
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_Quit();
  }
  ssize_t written = write(STDOUT_FILENO, answer, std::strlen(answer));
  _exit(written > 0 ? 0 : 1);
}

// Runs before the game's own start when this process is the copy.
struct ProbeOnStart {
  ProbeOnStart() {
    const char* v = std::getenv(PROBE_VARIABLE);
    if (v && std::strcmp(v, "1") == 0) AnswerProbe();
  }
} probeOnStart;

// Reads the copy's answer until it closes its end or the time is up.
std::string ReadAnswer(int fd) {
  std::string got;
  char buffer[64];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, PROBE_TIMEOUT_MS) <= 0) return "";
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return got;
    got.append(buffer, static_cast<size_t>(n));
    if (got.size() > 32) return "";
  }
}
}  // namespace

bool RendersInSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  // The renderer's context is current right after it was made.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned GL_RENDERER_NAME = 0x1F01;
  const char* gl = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
  if (!gl) return false;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (std::strstr(gl, software)) return true;
  }
  return false;
}

GlKind ProbeOpenGl() {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return GL_UNKNOWN;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "KORVEL_GL_PROBE=", 16) != 0) env.emplace_back(*e);
  }
  env.emplace_back(std::string(PROBE_VARIABLE) + "=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char program[] = "korvel-gl-probe";
  char* argv[] = {program, nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return GL_UNKNOWN;
  }
  std::string answer = ReadAnswer(pipeFds[0]);
  close(pipeFds[0]);
  if (answer.empty()) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (answer == "software") return GL_SOFTWARE;
  if (answer == "hardware") return GL_HARDWARE;
  return GL_UNKNOWN;
}

}  // namespace plat
