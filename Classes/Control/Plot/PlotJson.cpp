#include "Control/Plot/PlotJson.h"

#include <climits>

#include "engine/DamagedFile.h"
#include "engine/Log.h"

namespace plotjson {

bool readInt(const rapidjson::Value& v, const char* what, int& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    if (v.IsNumber()) {
        double d = v.GetDouble();
        if (d >= INT_MIN && d <= INT_MAX) {
            out = int(d);
            return true;
        }
    }
    engine::tellDamagedReading(engine::formatLine("剧情文件：%s 不是整数，已忽略", what));
    return false;
}

bool readString(const rapidjson::Value& v, const char* what, std::string& out) {
    if (!v.IsString()) {
        engine::tellDamagedReading(engine::formatLine("剧情文件：%s 不是字符串，已忽略", what));
        return false;
    }
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

void wrongKind(const char* what, const char* kind) {
    engine::tellDamagedReading(engine::formatLine("剧情文件：%s 不是%s，已忽略", what, kind));
}

void strangeMember(const char* name, const char* where) {
    engine::tellDamagedReading(engine::formatLine("剧情文件：%s中的 \"%s\" 不是可用的成员，已忽略", where, name));
}

}  // namespace plotjson
