// TaskList: live tasks by priority, and the queue of add/remove requests that
// the next pass applies before it runs anything.
#include "engine/tasks.h"

#include <new>

#include "services/errors.h"

TaskList GameTasks;

TaskList::~TaskList() { Destroy(); }

// Queued requests are freed without being applied, then the live tasks; every pointer is left
// null, so the destructor's own call after this frees nothing twice.
void TaskList::Destroy() {
  while (requestFirst) {
    RequestNode* next = requestFirst->next;
    delete requestFirst;
    requestFirst = next;
  }
  requestLast = requestCursor = nullptr;
  Clear();
}

int TaskList::Queue(const Task& task, uint8_t kind) {
  // Requests keep the order they were asked in, and Run applies them in that order: an add then a
  // remove of one id leaves no task of that id.
  auto* node = new (std::nothrow) RequestNode{task, kind, requestLast, nullptr};
  if (!node) {
    NoteOutOfMemory();
    return -1;
  }
  if (requestLast)
    requestLast->next = node;
  else
    requestFirst = node;
  requestLast = node;
  requestCursor = node;
  return 0;
}

int TaskList::Add(const Task& task) { return Queue(task, 1); }

int TaskList::Remove(int32_t id) { return Queue(Task{id, nullptr, 0, 0}, 0); }

// On a miss only out's proc is set, to null; its other fields keep what they held.
int TaskList::Find(int32_t id, Task* out) {
  for (Node* n = first; n; n = n->next) {
    if (n->task.id == id) {
      cursor = n;
      *out = n->task;
      return 0;
    }
  }
  out->proc = nullptr;
  return -1;
}

void TaskList::Unlink(Node* node) {
  if (node->prev)
    node->prev->next = node->next;
  else
    first = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    last = node->prev;
  if (cursor == node) cursor = nullptr;
  delete node;
}

void TaskList::RemoveLive(int32_t id) {
  for (Node* n = first; n; n = n->next) {
    if (n->task.id == id) {
      Unlink(n);
      return;
    }
  }
}

int TaskList::Insert(const Task& task) {
  // An add of a live id replaces that task, counter included; an add with a null proc only removes
  // it.
  RemoveLive(task.id);
  if (!task.proc) return 0;
  auto* node = new (std::nothrow) Node{task, nullptr, nullptr};
  if (!node) {
    NoteOutOfMemory();
    return -1;
  }
  // Before the first task of strictly lower priority, so equal priorities
  // keep the order in which they entered.
  Node* before = first;
  while (before && before->task.priority >= task.priority) before = before->next;
  // With live priorities 200, 100, 100, 0, a new 100 goes between the second 100 and the 0.
  if (before) {
    node->next = before;
    node->prev = before->prev;
    if (before->prev)
      before->prev->next = node;
    else
      first = node;
    before->prev = node;
  } else {
    node->prev = last;
    if (last)
      last->next = node;
    else
      first = node;
    last = node;
  }
  cursor = node;
  return 0;
}

int TaskList::Run() {
  if (requestFirst) {
    for (RequestNode* r = requestFirst; r; r = r->next) {
      if (r->kind == 1) {
        // A failed add returns -1 at once, before the queue is freed.
        if (Insert(r->task) != 0) return -1;
      } else {
        RemoveLive(r->task.id);
      }
    }
    while (requestFirst) {
      RequestNode* next = requestFirst->next;
      delete requestFirst;
      requestFirst = next;
    }
    requestLast = requestCursor = nullptr;
  }

  // Adds and removes made by running tasks only queue, so they wait for the next pass.
  int visited = 0;
  Node* n = first;
  while (n) {
    ++visited;
    int result = n->task.proc(n->task.counter);
    switch (result) {
      case TASK_NEXT:
        n->task.counter += 1;
        break;
      case TASK_END: {
        // Taken before Unlink frees the node.
        Node* next = n->next;
        Unlink(n);
        n = next;
        continue;
      }
      case TASK_BACK:
        n->task.counter -= 1;
        break;
      case TASK_ABORT:
        // The tasks after this one do not run this pass.
        return -1;
      default:  // TASK_HOLD and anything else
        break;
    }
    n = n->next;
  }
  return visited;
}

void TaskList::Clear() {
  while (first) {
    Node* next = first->next;
    delete first;
    first = next;
  }
  last = cursor = nullptr;
}
