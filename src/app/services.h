#pragma once
// The hand-offs between areas (src/handoff), implemented over the screens that take them and
// registered with the registry. The one place where one area's screens reach another's.
namespace screen {
class Registry;
}

namespace shell {

void provideServices(screen::Registry& registry);

} // namespace shell
