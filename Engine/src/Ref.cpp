/*
 * Counts references and deletes an object when release brings its count to 0; the pool owes one
 * release for each autorelease call until clear runs.
 */
#include "engine/Ref.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    if (_referenceCount == 0) {
        assertLog(false, "Ref::release: reference count is already 0");
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    if (_clearing) return;
    _clearing = true;
    // The swap leaves _objects free for whatever a destructor autoreleases during the loop; those
    // objects wait for the next clear.
    _releasing.swap(_objects);
    for (Ref* r : _releasing) r->release();
    _releasing.clear();
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
