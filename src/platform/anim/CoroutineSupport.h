#pragma once

// The coroutine types the routines are built on. Every compiler the game ships with has <coroutine>,
// except the browser build's, whose library still keeps them under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace turf::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace turf::co
#else
#include <experimental/coroutine>
namespace turf::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace turf::co
#endif
