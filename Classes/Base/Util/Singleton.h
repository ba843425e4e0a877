#pragma once
#include <type_traits>

#include "engine/Ref.h"

// The Conventions' three names for a class with one instance, in one line of
// the class body (its constructor may stay private):
//
//   class SoundPlayer : public SoundPlayerDelegate {
//       GAME_SINGLETON(SoundPlayer);       // getInstance() news it
//       GAME_SINGLETON_INIT(TaskManager);  // ... and calls init() once
//
// destroyInstance() calls an optional onDestroyInstance() first, then
// releases a Ref or deletes anything else. For a singleton that is also a
// save target see Data/Save/SavedSingleton.h.
namespace singleton {

template <class T, class = void>
struct HasOnDestroy : std::false_type {};
template <class T>
struct HasOnDestroy<T, std::void_t<decltype(std::declval<T&>().onDestroyInstance())>> : std::true_type {};

template <class T>
void finish(T* p) {
    if constexpr (HasOnDestroy<T>::value) p->onDestroyInstance();
    if constexpr (std::is_base_of_v<engine::Ref, T>) p->release();
    else delete p;
}

}  // namespace singleton

#define GAME_SINGLETON_MADE(Class, make, afterNew)     \
public:                                                \
    static Class* getInstance() {                      \
        if (!instance) {                               \
            instance = make;                           \
            afterNew;                                  \
        }                                              \
        return instance;                               \
    }                                                  \
    static bool isInstance() { return instance != nullptr; } \
    static void destroyInstance() {                    \
        if (!instance) return;                         \
        Class* gone = instance;                        \
        instance = nullptr;                            \
        ::singleton::finish(gone);                     \
    }                                                  \
                                                       \
private:                                               \
    static inline Class* instance = nullptr;           \
                                                       \
public:

#define GAME_SINGLETON(Class) GAME_SINGLETON_MADE(Class, new Class(), (void)0)
#define GAME_SINGLETON_INIT(Class) GAME_SINGLETON_MADE(Class, new Class(), instance->init())
