#include <cstdio>

int main() {
    std::puts("torvane: the runner is being built");
    return 0;
}
