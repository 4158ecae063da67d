/*
 * Defines the four C entry points that a control library exports, by expanding one macro around a
 * function that returns the library's class list. Each entry point calls that function again and
 * forwards the list to the matching helper in com::library. A per-library atomic counter of live
 * objects is handed to getClassObject, and DllCanUnloadNow reads the same counter. The macro
 * defines extern "C" symbols, so it can be expanded only once per library; a second expansion
 * would redefine them.
 */
#pragma once
// The four entry points every control library exports. A library lists its classes in a function
// and names it once:  TALLOWBY_CONTROL_LIBRARY(myClasses)
#include <atomic>

#include "platform/com/ClassRegistry.h"

namespace com::library {
// liveObjects is the counter that the macro's DllCanUnloadNow reads; getClassObject is the only
// place the macro passes it.
long getClassObject(const std::vector<ClassInfo>& classes, const char* clsid, ClassFactory** out,
                    std::atomic<int>* liveObjects);
// The macro passes the address of its own DllCanUnloadNow, which always lies inside the library
// that expanded it.
long registerServer(const std::vector<ClassInfo>& classes, const void* addressInLibrary);
long unregisterServer(const std::vector<ClassInfo>& classes);
}  // namespace com::library

// The anonymous namespace gives every library its own counter. Default visibility keeps these four
// symbols exported even when the library is built with hidden visibility. The counter starts at 0,
// so a library that never hands out an object reports S_OK from DllCanUnloadNow.
#define TALLOWBY_CONTROL_LIBRARY(classesFunction)                                                  \
  namespace {                                                                                       \
  std::atomic<int> tallowbyLiveObjects{0};                                                          \
  }                                                                                                 \
  extern "C" __attribute__((visibility("default"))) long DllGetClassObject(                         \
      const char* clsid, com::ClassFactory** out) {                                                 \
    return com::library::getClassObject(classesFunction(), clsid, out, &tallowbyLiveObjects);       \
  }                                                                                                 \
  extern "C" __attribute__((visibility("default"))) long DllCanUnloadNow() {                        \
    return tallowbyLiveObjects.load() == 0 ? com::S_OK : com::S_FALSE;                              \
  }                                                                                                 \
  extern "C" __attribute__((visibility("default"))) long DllRegisterServer() {                      \
    return com::library::registerServer(classesFunction(), reinterpret_cast<const void*>(&DllCanUnloadNow)); \
  }                                                                                                 \
  extern "C" __attribute__((visibility("default"))) long DllUnregisterServer() {                    \
    return com::library::unregisterServer(classesFunction());                                       \
  }
