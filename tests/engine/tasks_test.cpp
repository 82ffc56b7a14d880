// The task list: order by priority, deferred requests, result codes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tasks.h"

namespace {
// Task procedures take only the counter, so what they record lives at file scope, and SetUp clears
// all of it before each test.
std::vector<int> calls;  // ids in call order
std::vector<int> counters;
std::vector<int> script;  // results returned by ScriptedTask, one per call
size_t scriptPos = 0;

// Each instantiation is a distinct procedure that records its own id, so calls shows which task
// ran and in what order; returning TASK_NEXT keeps the task live.
template <int Id>
int Record(int32_t) {
  calls.push_back(Id);
  return TASK_NEXT;
}

int ScriptedTask(int32_t counter) {
  counters.push_back(counter);
  // Once the script runs out the task holds, and scriptPos still advances, so each call uses
  // exactly one entry.
  int result = scriptPos < script.size() ? script[scriptPos] : TASK_HOLD;
  ++scriptPos;
  return result;
}

int EndingTask(int32_t) {
  calls.push_back(50);
  return TASK_END;
}

int AbortingTask(int32_t) {
  calls.push_back(60);
  return TASK_ABORT;
}

class TaskListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    counters.clear();
    script.clear();
    scriptPos = 0;
  }
  // Each test gets a fresh list; only the removal test uses the global GameTasks, because its
  // procedure can reach no other list.
  TaskList list;
};

TEST_F(TaskListTest, EmptyListAppliesQueueAndReturnsZero) {
  EXPECT_EQ(list.Run(), 0);
  ASSERT_EQ(list.Add(Task{3, nullptr, 100, 0}), 0);  // an add with no procedure only removes
  EXPECT_EQ(list.Run(), 0);
}

TEST_F(TaskListTest, RunsByPriorityThenByArrival) {
  list.Add(Task{3, Record<3>, 100, 0});
  list.Add(Task{4, Record<4>, 200, 0});
  list.Add(Task{5, Record<5>, 100, 0});
  // Priority 200 runs before both 100s, and the two 100s keep the order they were added in, which
  // gives 4, 3, 5.
  EXPECT_EQ(list.Run(), 3);
  EXPECT_EQ(calls, (std::vector<int>{4, 3, 5}));
}

TEST_F(TaskListTest, AddedTaskFirstRunsInTheNextPass) {
  list.Add(Task{3, Record<3>, 100, 0});
  Task found;
  found.proc = Record<9>;
  // A queued task cannot be found yet: Find returns -1 and clears found. After one pass the
  // counter has gone from 0 to 1 through TASK_NEXT.
  EXPECT_EQ(list.Find(3, &found), -1);  // still queued
  EXPECT_EQ(found.proc, nullptr);
  list.Run();
  EXPECT_EQ(list.Find(3, &found), 0);
  EXPECT_EQ(found.id, 3);
  EXPECT_EQ(found.counter, 1);
}

TEST_F(TaskListTest, ReplacingATaskMovesItBehindItsPriorityGroup) {
  list.Add(Task{3, Record<3>, 100, 0});
  list.Add(Task{5, Record<5>, 100, 0});
  list.Run();
  calls.clear();
  // Task 3 is replaced, not doubled: Record<3> no longer runs, and Record<7> now follows 5 within
  // the 100 group.
  list.Add(Task{3, Record<7>, 100, 0});  // same id, new procedure
  list.Run();
  EXPECT_EQ(calls, (std::vector<int>{5, 7}));
}

TEST_F(TaskListTest, ResultCodesDriveTheCounter) {
  // 0, 0, 3, 2 give counters 0, 1, 2, 1 and then 1; unknown results hold.
  script = {TASK_NEXT, TASK_NEXT, TASK_BACK, TASK_HOLD, 42, TASK_HOLD};
  list.Add(Task{3, ScriptedTask, 100, 0});
  for (int i = 0; i < 6; ++i) list.Run();
  EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 1, 1, 1}));
}

TEST_F(TaskListTest, StartsWithTheRequestedCounter) {
  list.Add(Task{2, ScriptedTask, 20, 1});
  list.Run();
  EXPECT_EQ(counters, (std::vector<int>{1}));
}

TEST_F(TaskListTest, EndedTaskIsGoneAndTheNextStillRuns) {
  list.Add(Task{4, EndingTask, 200, 0});
  list.Add(Task{3, Record<3>, 100, 0});
  // The first pass calls both tasks and drops the ended one; the second pass calls task 3 alone.
  EXPECT_EQ(list.Run(), 2);
  EXPECT_EQ(list.Run(), 1);
  EXPECT_EQ(calls, (std::vector<int>{50, 3, 3}));
}

TEST_F(TaskListTest, AbortStopsThePass) {
  list.Add(Task{4, AbortingTask, 200, 0});
  list.Add(Task{3, Record<3>, 100, 0});
  EXPECT_EQ(list.Run(), -1);
  EXPECT_EQ(calls, (std::vector<int>{60}));
}

TEST_F(TaskListTest, RemoveRequestsAreDeferredAndUnknownIdsIgnored) {
  list.Add(Task{3, Record<3>, 100, 0});
  list.Run();
  calls.clear();
  list.Remove(3);
  list.Remove(99);
  // The removal takes effect before this pass, so nothing is left to call; the unknown id 99
  // changes nothing.
  EXPECT_EQ(list.Run(), 0);
  EXPECT_TRUE(calls.empty());
}

// A higher-priority task that removes a lower one still sees it run this pass.
int RemoverTask(int32_t) {
  calls.push_back(40);
  GameTasks.Remove(3);
  return TASK_NEXT;
}

TEST_F(TaskListTest, TaskRemovedDuringThePassStillRunsInIt) {
  // Destroy before and after keeps these tasks away from other tests that share the global list.
  GameTasks.Destroy();
  GameTasks.Add(Task{4, RemoverTask, 200, 0});
  GameTasks.Add(Task{3, Record<3>, 100, 0});
  EXPECT_EQ(GameTasks.Run(), 2);
  EXPECT_EQ(GameTasks.Run(), 1);
  EXPECT_EQ(calls, (std::vector<int>{40, 3, 40}));
  GameTasks.Destroy();
}

TEST_F(TaskListTest, ClearEmptiesTheLiveListButKeepsTheQueue) {
  list.Add(Task{3, Record<3>, 100, 0});
  list.Run();
  list.Add(Task{5, Record<5>, 100, 0});
  // Clear drops the live task 3, but the queued add of task 5 still takes effect at the next Run.
  list.Clear();
  calls.clear();
  EXPECT_EQ(list.Run(), 1);
  EXPECT_EQ(calls, (std::vector<int>{5}));
}
}  // namespace
