// Party members, skills and soul spirits built from table rows.
#include <cstdlib>

#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Hub/DataManagerTables.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

using namespace hubtables;

namespace {
// createTestHunshou reads this with n - 1, so n = 1 gives 700035 and n = 8 gives 700002. The
// seventh entry is 0, the same id that an n outside 1 to 8 falls back to.
const int kTestHunshouIds[8] = {700035, 700036, 700037, 700039, 700040, 700002, 0, 700002};
// Level cap of members rolled by createHunshiWithLuckyDrawId; createHunshi takes the cap from its
// row instead.
const int kRolledLevelCap = 49;

// Base, variance, growth drawn one after another: argument order would be unspecified.
void rollPlainAttributes(RoleDataManager* r, int baseLow, int baseHigh) {
    // The caller chooses the range of the base alone; variance and growth run from 1 to 10 for all
    // six attribute codes.
    for (int code = 1; code <= 6; ++code) {
        float base = float(engine::random(baseLow, baseHigh));
        float var = float(engine::random(1, 10));
        float up = float(engine::random(1, 10));
        r->setAttribute(code, base, var, up);
    }
}
}  // namespace

// The skill comes back attached to nobody, so the caller has to pass it to addHunji. An unknown id
// is logged here and gives null, which lets callers just skip it. The basic skill is the only one
// switched on.
HunjiDataManager* DataManager::createHunji(int hunjiId, int year) {
    HunjiDataManager* skill = HunjiDataManager::create(hunjiId);
    if (!skill) {
        engine::log("DataManager: no skill %d", hunjiId);
        return nullptr;
    }
    skill->setYear(year);
    if (hunjiId == kBasicHunjiId) skill->setOnState(1);
    return skill;
}

// The builders call this once the last skill and martial soul is attached, so the four steps work
// on the complete member. Anything attached later would have had no part in them.
void DataManager::finishRole(RoleDataManager* r) {
    r->setAttributes();
    r->setStar();
    r->setCurAttsMax();
    r->setCurJingshen();
}

// Position ties the columns to the souls: inner array i belongs to the member's soul i, so the
// souls must be added before this runs. Ring entries read as [id, year, position], spirit entries
// as [id, year]. For example, [[[a, 100, 1]], [[b, 500, 2]]] puts ring a on soul 0 and ring b on
// soul 1. An entry whose item cannot be created is skipped and the rest go on.
void DataManager::addSoulItems(HunshiDataManager* m, const rapidjson::Value& rings, const rapidjson::Value& skills,
                               const rapidjson::Value& spirits, Fusion fusion) {
    // An outer array longer than the member's martial souls is cut at the last soul.
    for (rapidjson::SizeType i = 0; rings.IsArray() && i < rings.Size(); ++i) {
        WuhunDataManager* w = m->getWuhunWithIndex(int(i));
        if (!w || !rings[i].IsArray()) continue;
        for (const auto& e : rings[i].GetArray()) {
            HunhuanDataManager* ring = HunhuanDataManager::create(jsonAt(e, 0));
            if (!ring) continue;
            ring->setYear(jsonAt(e, 1));
            ring->setPositionId(jsonAt(e, 2));
            m->addHunhuan(ring, w->getUId(), 0);
        }
    }
    for (rapidjson::SizeType i = 0; skills.IsArray() && i < skills.Size(); ++i) {
        WuhunDataManager* w = m->getWuhunWithIndex(int(i));
        if (!w || !skills[i].IsArray()) continue;
        for (const auto& e : skills[i].GetArray()) {
            HunjiDataManager* skill = HunjiDataManager::create(jsonAt(e, 0));
            if (!skill) continue;
            skill->setYear(jsonAt(e, 1));
            m->addHunji(skill, w->getUId(), 0, jsonAt(e, 2));
        }
    }
    // The checked mode calls setJingshen after the rings and skills are in and before the first
    // spirit is tested, then again after each fusion, so every test follows an update that counts
    // the spirits already fused.
    if (fusion == Fusion::WhenPossible) m->setJingshen();
    for (rapidjson::SizeType i = 0; spirits.IsArray() && i < spirits.Size(); ++i) {
        WuhunDataManager* w = m->getWuhunWithIndex(int(i));
        if (!w || !spirits[i].IsArray()) continue;
        for (const auto& e : spirits[i].GetArray()) {
            HunlingDataManager* spirit = HunlingDataManager::create(jsonAt(e, 0));
            if (!spirit) continue;
            spirit->setYear(jsonAt(e, 1));
            // Always fuses what the row lists without asking. In the other mode a spirit that
            // fails the test is left out, and later ones are still tried.
            if (fusion == Fusion::Always) {
                m->rongheHunling(w, spirit);
            } else if (m->isCanRongheWithHunlingData(w, spirit)) {
                m->rongheHunling(w, spirit);
                m->setJingshen();
            }
        }
    }
}

// Builds in a fixed order: level, basic skill, attributes, souls, then the items that hang on
// those souls, and finishRole at the end. Null means that the row is absent or the member could
// not be created.
HunshiDataManager* DataManager::createHunshi(int hunshiId) {
    auto* row = tableRow<HunshiData>("Hunshi", hunshiId);
    if (!row) return nullptr;
    HunshiDataManager* m = HunshiDataManager::create();
    if (!m) return nullptr;
    m->setRoleType(ROLE_TYPE_HUNSHI);
    m->setKeyId(hunshiId);
    m->setMainRole(row->getMainRole());
    // The cap goes in before the level is worked out from hunli; the other builders set it first
    // too.
    m->setLevel_max(row->getLevelMax());
    m->setLevelWithHunli(row->getHunli());
    m->setHunshiType(row->getHunshiType());
    // The first 0 stands where addSoulItems passes a soul's UId, so the basic skill is tied to no
    // martial soul.
    if (HunjiDataManager* basic = createHunji(kBasicHunjiId, 10)) m->addHunji(basic, 0, 0, 0);
    setRowAttributes(m, row->getAttributeBase(), row->getAttributeVar(), row->getAttributeUp());
    // An id of 0 means no soul. This loop has to come before addSoulItems, which finds the souls
    // by index.
    for (int id : row->getWuhunIds())
        if (id != 0)
            if (WuhunDataManager* w = WuhunDataManager::create(id)) m->addWuhun(w);
    addSoulItems(m, row->getHunhuanDatas(), row->getHunjiDatas(), row->getHunlingDatas(), Fusion::Always);
    m->realLevel();
    m->setName(row->getName());
    m->setFileName(row->getFileName());
    m->setSkinName(row->getSkinName());
    finishRole(m);
    return m;
}

HunshiDataManager* DataManager::createShopHunShi(int hunshiShopId) {
    auto* row = tableRow<HunshiShopData>("HunshiShop", hunshiShopId);
    return row ? createHunshi(row->getHunShiId()) : nullptr;
}

// The name is set last, so a failed pick or an absent image row returns false with file, skin and
// name all untouched.
bool DataManager::rollLook(HunshiDataManager* m, const std::vector<int>& imageIds,
                           const std::vector<int>& imageWeights, const char* table) {
    int index = pickIndex(imageWeights, imageIds.size(), table, "image");
    if (index < 0) return false;
    auto* image = tableRow<RoleImageData>("RoleImage", imageIds[index]);
    if (!image) return false;
    m->setFileName(image->getFileName());
    std::vector<std::string> skins;
    // Skin names are one comma-separated string. With "a,b,c" the draw is random(0, 2), each skin
    // equally likely; an empty list leaves the skin unset.
    getStringListSeparateFromString(skins, image->getSkinNames(), ',');
    if (!skins.empty()) m->setSkinName(skins[engine::random(0, int(skins.size()) - 1)]);
    m->setName(TextUtil::getInstance()->getHunshiName(image->getGender()));
    return true;
}

void DataManager::addRandomHunji(RoleDataManager* r, const std::vector<int>& ids, const std::vector<int>& weights,
                                 const char* table) {
    if (HunjiDataManager* basic = createHunji(kBasicHunjiId, 10)) r->addHunji(basic, 0, 0, 0);
    // A row may offer no random skill; the member then keeps just the basic one.
    if (isEmptyList(ids)) return;
    int index = pickIndex(weights, ids.size(), table, "random skill");
    if (index < 0) return;
    if (HunjiDataManager* skill = HunjiDataManager::create(ids[index])) {
        skill->setYear(10);
        r->addHunji(skill, 0, 0, 0);
    }
}

// Rolls look, skills, type and souls from one row. The rare flag changes only which soul ids and
// weights are used; counts, looks and passive skills come from the same columns either way.
HunshiDataManager* DataManager::createHunshiWithLuckyDrawId(int luckyDrawId, bool rare) {
    auto* row = tableRow<LuckyDrawData>("LuckyDraw", luckyDrawId);
    if (!row) return nullptr;
    HunshiDataManager* m = HunshiDataManager::create();
    if (!m) return nullptr;
    m->setRoleType(ROLE_TYPE_HUNSHI);
    rollLook(m, row->getImageIds(), row->getImageProbabilitys(), "LuckyDraw");
    addRandomHunji(m, row->getRandomHunjiIds(), row->getRandomHunjiPros(), "LuckyDraw");
    int type = engine::random(1, 5);
    m->setHunshiType(type);
    if (auto* typeRow = tableRow<HunshiTypeData>("HunshiType", type)) rollHunshiTypeAttributes(m, typeRow, luckyDrawId != 101);

    int hunli = 0;
    int countIndex =
        pickIndex(row->getWuhunCountPros(), row->getWuhunCount().size(), "LuckyDraw", "martial-soul count");
    // A failed count pick becomes 0 souls, so the loop below does nothing and hunli stays 0.
    int count = countIndex < 0 ? 0 : row->getWuhunCount()[countIndex];
    // Copies, because each drawn entry is removed below while the table row must stay whole for
    // the next draw.
    std::vector<int> ids = rare ? row->getRareWuhunIds() : row->getWuhunIds();
    std::vector<int> weights = rare ? row->getRareWuhunPros() : row->getWuhunProbabilitys();
    for (int i = 0; i < count; ++i) {
        int index = pickIndex(weights, ids.size(), "LuckyDraw", "martial soul");
        if (index < 0) break;
        if (WuhunDataManager* w = WuhunDataManager::create(ids[index])) {
            m->addWuhun(w);
            // A soul without its row (already logged) adds no soul power.
            if (w->getWuhunData()) hunli += getIntValueWithIntervalList(w->getWuhunData()->getHunliInterval());
        }
        // Removing the entry keeps it from being drawn twice. Both lists lose the same index to
        // stay paired: ids {A, B, C} with weights {10, 30, 60} become {A, C} with {10, 60} after
        // B. An entry whose soul could not be created is removed too and uses up one of the count.
        ids.erase(ids.begin() + index);
        weights.erase(weights.begin() + index);
    }
    m->setLevel_max(kRolledLevelCap);
    // Comes after the loop because the level depends on the summed hunli of all drawn souls.
    m->setLevelWithHunli(hunli);
    m->realLevel();

    if (!isEmptyList(row->getHunjiCountPro_Passive())) {
        int mIndex = pickIndex(row->getHunjiCountPro_Passive(), row->getHunjiCount_Passive().size(), "LuckyDraw",
                               "passive count");
        int passive = mIndex < 0 ? 0 : row->getHunjiCount_Passive()[mIndex];
        std::vector<int> pIds = row->getHunjiIds_Passive();
        std::vector<int> pYears = row->getHunjiYears_Passive();
        std::vector<int> pWeights = row->getHunjiPros_Passive();
        for (int i = 0; i < passive; ++i) {
            // The index is used on both ids and years, so the shorter list limits it: 5 ids with 4
            // years allow an index of at most 3.
            int index = pickIndex(pWeights, std::min(pIds.size(), pYears.size()), "LuckyDraw", "passive skill");
            if (index < 0) break;
            if (HunjiDataManager* skill = createHunji(pIds[index], pYears[index])) m->addHunji(skill, 0, 0, 0);
            pIds.erase(pIds.begin() + index);
            pYears.erase(pYears.begin() + index);
            pWeights.erase(pWeights.begin() + index);
        }
    }
    finishRole(m);
    return m;
}

// Returns 0 for no item: when the row is absent, when it is not marked random, or when the pick
// fails.
int DataManager::getHunlingShopRandomItem(int hunlingShopId) {
    auto* row = tableRow<HunlingShopData>("HunlingShop", hunlingShopId);
    if (!row || row->getRandom() != 1) return 0;
    int index = pickIndex(row->getProbabilitys(), row->getItemIds().size(), "HunlingShop", "soul-spirit shop");
    return index < 0 ? 0 : row->getItemIds()[index];
}

// Ids and weights switch together on rare, so an index picked from the weights fits the id list.
// As in the shop lookup, 0 means nothing was drawn.
int DataManager::getHunlingWithLuckyDrawId(int luckyDrawHunlingId, bool rare) {
    auto* row = tableRow<LuckyDrawHunlingData>("LuckyDrawHunling", luckyDrawHunlingId);
    if (!row) return 0;
    const auto& ids = rare ? row->getRareHunlingIds() : row->getHunlingIds();
    int index = pickIndex(rare ? row->getRareHunlingPros() : row->getHunlingProbabilitys(), ids.size(),
                          "LuckyDrawHunling", "soul spirit");
    return index < 0 ? 0 : ids[index];
}

// The argument selects only the skeleton file; type, attributes, soul and skill years are rolled
// afresh on each call.
HunshiDataManager* DataManager::createTestHushi(int n) {
    HunshiDataManager* m = HunshiDataManager::create();
    if (!m) return nullptr;
    m->setRoleType(ROLE_TYPE_HUNSHI);
    m->setKeyId(600001);
    m->setName("试炼魂师");
    m->setHunshiType(engine::random(1, 5));
    m->setLevel_max(100);
    m->setLevelWithHunli(100000);
    if (HunjiDataManager* basic = createHunji(kBasicHunjiId, 10)) m->addHunji(basic, 0, 0, 0);
    rollPlainAttributes(m, 50, 1000);
    if (WuhunDataManager* w = WuhunDataManager::create((lrand48() & 1) ? 200006 : 200009)) m->addWuhun(w);
    // Tries 510001 first, then 510002 and every fourth id after it: 510006, 510010 and so on. The
    // last round, k = 130, reaches 510002 + 129 * 4 = 510518, just inside the id limit. Ids
    // without a skill are passed over.
    for (int id = kBasicHunjiId, k = 0; k < 131 && id <= 510519; id = (k == 0 ? 510002 : id + 4), ++k) {
        HunjiDataManager* skill = HunjiDataManager::create(id);
        if (!skill) continue;
        skill->setYear(engine::random(1, 110000));
        m->addHunji(skill, 0, 0, 0);
        // State and UIds are written after addHunji, so these values stand whatever that call
        // leaves in them.
        skill->setOnState(1);
        skill->setHunlingUId(1);
        skill->setHunhuanUId(1);
    }
    finishRole(m);
    m->setFileName(n >= 1 && n <= 8 ? hunshiName[n - 1] : "");
    m->setWeaponName("wuqi/wuqi_" + std::to_string(engine::random(0, 2)));
    m->setSkinName("1");
    return m;
}

HunshouDataManager* DataManager::createTestHunshou(int n) {
    int id = n >= 1 && n <= 8 ? kTestHunshouIds[n - 1] : 0;
    auto* row = tableRow<HunshouData>("Hunshou", id);
    if (!row) return nullptr;
    HunshouDataManager* b = newHunshouFromRow(row, 0, 100000);
    if (!b) return nullptr;
    // The beast's column is a flat list of [id, year] entries, hence false; the year limit is the
    // same 100000 given to newHunshouFromRow.
    addRowHunjis(b, row->getHunjiDatas(), false, 100000);
    finishRole(b);
    return b;
}

// A nonzero hunshiId hands over to createHunshi and the two soul ids are ignored. With 0 the
// member is put together by hand, at level 10 set directly instead of through hunli.
HunshiDataManager* DataManager::createDebugHushi(int hunshiId, int wuhunId1, int wuhunId2) {
    if (hunshiId != 0) return createHunshi(hunshiId);
    HunshiDataManager* m = HunshiDataManager::create();
    if (!m) return nullptr;
    m->setRoleType(ROLE_TYPE_HUNSHI);
    m->setLevel_max(100);
    m->setLevel(10);
    m->setName("测试魂师");
    m->setHunshiType(engine::random(1, 5));
    if (HunjiDataManager* basic = createHunji(kBasicHunjiId, 10)) m->addHunji(basic, 0, 0, 0);
    rollPlainAttributes(m, 100, 1000);
    for (int id : {wuhunId1, wuhunId2})
        if (id > 0)
            if (WuhunDataManager* w = WuhunDataManager::create(id)) m->addWuhun(w);
    finishRole(m);
    m->setFileName("skeleton");
    m->setWeaponName("wuqi/wuqi_" + std::to_string(engine::random(0, 2)));
    m->setSkinName("nv_8_" + std::to_string(engine::random(0, 9)));
    return m;
}

// Runs a row through the same steps as createTestHunshou, with a limit of 1000000, and hands the
// beast to nobody.
void DataManager::testHunshouData(int hunshouId) {
    auto* row = tableRow<HunshouData>("Hunshou", hunshouId);
    if (!row) return;
    HunshouDataManager* b = newHunshouFromRow(row, hunshouId, 1000000);
    if (!b) return;
    addRowHunjis(b, row->getHunjiDatas(), false, 1000000);
    finishRole(b);
}

// With nested false, groups is [[id, year], ...]; with true it is one level deeper, [[[id, year],
// ...], ...], and a group that is not an array is skipped.
void DataManager::addRowHunjis(RoleDataManager* r, const rapidjson::Value& groups, bool nested, int maxYear) {
    if (!groups.IsArray()) return;
    auto addOne = [&](const rapidjson::Value& e) {
        int year = jsonAt(e, 1);
        // The limit itself still passes: with maxYear 100000, a skill of year 100000 is added and
        // one of 100001 is not.
        if (year > maxYear) return;
        if (HunjiDataManager* skill = createHunji(jsonAt(e, 0), year)) r->addHunji(skill, 0, 0, 0);
    };
    for (const auto& g : groups.GetArray()) {
        if (!nested) {
            addOne(g);
        } else if (g.IsArray()) {
            for (const auto& e : g.GetArray()) addOne(e);
        }
    }
}
