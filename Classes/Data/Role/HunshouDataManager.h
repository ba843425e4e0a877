#pragma once
#include "Data/Role/RoleDataManager.h"

// A monster on an enemy side. Its level follows from its age in years; it has
// no soul items and no save row.
class HunshouDataManager : public RoleDataManager {
public:
    ENGINE_CREATE_FUNC(HunshouDataManager)
    bool init() override;

    ~HunshouDataManager() override;
    std::string getHeadFileName() override;
    int getPositionPri() override;
    int getDeadEffectType() override;
    void setStar() override;
    void setStar(int star) override;
    int getStar() const override;

    virtual int getHunshouType() const;
    virtual void setHunshouType(int type);
    virtual int getYear() const;
    virtual int getYearLevel() const;
    virtual void setYearLevel(int level);

    void setYear(int year);

protected:
    HunshouDataManager() = default;

private:
    ACInt _hunshouType = 0;
    ACInt _year = 0;
    ACInt _yearLevel = 0;
    ACInt _star = 0;
};
