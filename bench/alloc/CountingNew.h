#pragma once

namespace medley {

// Heap allocations made so far by the whole process. Only a program linked with the
// medley_counting_new library has them counted: it replaces the global operator new.
long long HeapAllocations();

}  // namespace medley
