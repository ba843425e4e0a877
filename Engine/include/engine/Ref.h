#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Intrusive reference count. A release to 0 deletes at once; autorelease hands
// one release to the pool drained at the end of the pass.
class Ref {
public:
    virtual ~Ref();
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref();

private:
    unsigned int _referenceCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every pooled object once per time it was added; objects
    // autoreleased while draining go to the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _releasing;  // the two trade places each drain, keeping their memory
    bool _clearing = false;
};

// Keeps a Ref alive for a scope; the engine wraps every call into game code
// with one so an object destroyed in its own callback outlives the call.
class RefGuard {
public:
    explicit RefGuard(Ref* r) : _r(r) { if (_r) _r->retain(); }
    ~RefGuard() { if (_r) _r->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* _r;
};

template <class T>
inline void safeRelease(T*& p) {
    if (p) { p->release(); p = nullptr; }
}
template <class T>
inline void safeRetain(T* p) {
    if (p) p->retain();
}

}  // namespace engine

// Two-phase creation: new, init, autorelease; a failed init deletes and gives null.
#define ENGINE_CREATE_FUNC(T)            \
    static T* create() {                 \
        T* p = new (std::nothrow) T();   \
        if (p && p->init()) {            \
            p->autorelease();            \
            return p;                    \
        }                                \
        delete p;                        \
        return nullptr;                  \
    }
