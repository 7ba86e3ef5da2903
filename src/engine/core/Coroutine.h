#pragma once
// The sequences' coroutine types under one name. Emscripten's libc++ has them only as the older
// <experimental/coroutine>, in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace medley::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace medley::co
#else
#include <experimental/coroutine>
namespace medley::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace medley::co
#endif
