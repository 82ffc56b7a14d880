// The task list every screen is built from: tasks run once a frame in
// descending priority, with adds and removes deferred to the next pass.
#pragma once
#include <cstdint>

using TaskProc = int (*)(int32_t counter);

enum : int { TASK_NEXT = 0, TASK_END = 1, TASK_HOLD = 2, TASK_BACK = 3, TASK_ABORT = -1 };

enum : int32_t {
  TASK_ID_CONTROL = 4,
  TASK_ID_SCREEN = 3,
  TASK_ID_POPUP = 2,
  TASK_ID_POINTER = 1,
  TASK_ID_SYSTEM = -1,
};
enum : int32_t {
  TASK_PRIORITY_CONTROL = 200,
  TASK_PRIORITY_SCREEN = 100,
  TASK_PRIORITY_POPUP = 20,
  TASK_PRIORITY_POINTER = 10,
  TASK_PRIORITY_SYSTEM = 0,
};

struct Task {
  int32_t id = 0;
  TaskProc proc = nullptr;
  int32_t priority = 0;
  int32_t counter = 0;
};

class TaskList {
 public:
  TaskList() = default;
  ~TaskList();
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;

  int Add(const Task& task);
  int Remove(int32_t id);
  int Find(int32_t id, Task* out);
  // Applies the queued requests, then runs every live task once. The number
  // of tasks visited, or -1.
  int Run();
  void Clear();
  // Frees queued requests, then live tasks (program exit, test resets).
  void Destroy();

 private:
  struct Node {
    Task task;
    Node* prev;
    Node* next;
  };
  struct RequestNode {
    Task task;
    uint8_t kind;  // 1 add, 0 remove
    RequestNode* prev;
    RequestNode* next;
  };

  int Insert(const Task& task);
  void RemoveLive(int32_t id);
  void Unlink(Node* node);
  int Queue(const Task& task, uint8_t kind);

  Node* first = nullptr;
  Node* last = nullptr;
  Node* cursor = nullptr;
  RequestNode* requestFirst = nullptr;
  RequestNode* requestLast = nullptr;
  RequestNode* requestCursor = nullptr;
};

extern TaskList GameTasks;
