// A machine on the test host, made current for the test's duration.
#pragma once
#include <memory>

#include "pc/machine.h"
#include "support/test_host.h"

namespace pc::test {

struct MachineFixture {
  explicit MachineFixture(MachineConfig config = {}) : machine(config, host), scope(machine) {}
  TestHost host;
  Machine machine;
  CurrentMachineScope scope;
};

}  // namespace pc::test
