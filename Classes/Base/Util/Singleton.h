#pragma once
#include <algorithm>
#include <type_traits>
#include <vector>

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
//
// A class (or a base of it) that says `using ListedSingleton = void;` is listed
// when its instance is made, and singleton::destroyListed() destroys every
// listed one, the latest made first: the screens all go at the app's shutdown
// without a list of names that a new screen could miss.
namespace singleton {

template <class T, class = void>
struct IsListed : std::false_type {};
template <class T>
struct IsListed<T, std::void_t<typename T::ListedSingleton>> : std::true_type {};

using Destroy = void (*)();
inline std::vector<Destroy>& listedSingletons() {
    static std::vector<Destroy> list;
    return list;
}
inline void list(Destroy destroy) {
    auto& l = listedSingletons();
    if (std::find(l.begin(), l.end(), destroy) == l.end()) l.push_back(destroy);
}
// The latest made first. A destroy may destroy another listed one (then a no-op) or make one, which the
// next round takes; a few rounds, so one that makes itself again cannot hold the shutdown.
inline void destroyListed() {
    auto& l = listedSingletons();
    for (int round = 0; round < 4 && !l.empty(); ++round) {
        std::vector<Destroy> now;
        now.swap(l);
        for (auto it = now.rbegin(); it != now.rend(); ++it) (*it)();
    }
}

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
            if constexpr (::singleton::IsListed<Class>::value) \
                ::singleton::list(&Class::destroyInstance);   \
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
