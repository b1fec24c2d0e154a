#pragma once
// Which processes run: what tells a writer's temporary file from one that a crash left.
namespace vesk {

unsigned long currentProcessId();
// Whether a process of that id still runs; one the system will not name to this user counts as
// running.
bool processRunning(unsigned long id);

}  // namespace vesk
