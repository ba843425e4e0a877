/*
 * Feeds code generation by macros: the table list calls the macro it is given once per table, and
 * a column list calls its macro once per column, so including the header produces no code by
 * itself. An expanding file supplies its own TABLE and COLUMN macros; TABLE can reach a table's
 * columns by pasting the table name onto PROTOTYPE_COLUMNS_. A name in the table list therefore
 * needs a column list with exactly the same suffix, and a mismatch shows up only where both are
 * expanded together. Row order carries through into each expansion, so moving a row reorders what
 * is generated.
 */
#pragma once
// The one list of the prototype tables and their columns. Everything about a
// table's record class (members, getters, row reading, the dump, the factory,
// the column check of the data tool and of the tests) is expanded from here,
// so a column is added, renamed or retyped in this file only.
//
// PROTOTYPE_TABLES(TABLE): TABLE(Name) for every table that has a record class
// NameData, in factory order.
// PROTOTYPE_COLUMNS_Name(COLUMN): COLUMN(KIND, column, Getter) in getter order;
// KIND is INT, FLOAT, STRING, INT_LIST or JSON, column the name the data file
// spells, Getter the getter's name after "get".

#define PROTOTYPE_TABLES(TABLE) \
    TABLE(Hunshi) \
    TABLE(HunshiType) \
    TABLE(HunshiStar) \
    TABLE(HunshiTitle) \
    TABLE(JingshenJingjie) \
    TABLE(RoleImage) \
    TABLE(RoleSound) \
    TABLE(Hunshou) \
    TABLE(HunshouType) \
    TABLE(HunshouLevel) \
    TABLE(HunshouTitle) \
    TABLE(AttributeType) \
    TABLE(Buff) \
    TABLE(RoleItem) \
    TABLE(FightFormation) \
    TABLE(FightConst) \
    TABLE(Init) \
    TABLE(PlayerState) \
    TABLE(Sound) \
    TABLE(Wuhun) \
    TABLE(Hunling) \
    TABLE(HunlingItem) \
    TABLE(HunlingLevel) \
    TABLE(HunLingSuiPian) \
    TABLE(Hunhuan) \
    TABLE(Hunji) \
    TABLE(SkillItem) \
    TABLE(Ronghe) \
    TABLE(ShengLingTai) \
    TABLE(HatchItem) \
    TABLE(LuckyDraw) \
    TABLE(LuckyDrawHunling) \
    TABLE(IArena) \
    TABLE(IArenaNpc) \
    TABLE(IArenaNpcRole) \
    TABLE(Shop) \
    TABLE(BattleShop) \
    TABLE(CaiLiaoShop) \
    TABLE(HunjiShop) \
    TABLE(HunlingShop) \
    TABLE(HunshiShop) \
    TABLE(Store) \
    TABLE(AuctionHouse) \
    TABLE(AuctionHouseItem) \
    TABLE(Money) \
    TABLE(Item) \
    TABLE(ChestItem) \
    TABLE(ContinuousLogin) \
    TABLE(ContinuousTopUp) \
    TABLE(Duanzao) \
    TABLE(DuanzaoJingjie) \
    TABLE(DuanzaoLevel) \
    TABLE(MetalItem) \
    TABLE(HammerItem) \
    TABLE(MiniGame1) \
    TABLE(VillageMap) \
    TABLE(VillageSprite) \
    TABLE(VillageChest) \
    TABLE(VillageEnemy) \
    TABLE(VillageEnemyTeam) \
    TABLE(VillageExit) \
    TABLE(WorldMap) \
    TABLE(Npc) \
    TABLE(NpcFight) \
    TABLE(NpcRole) \
    TABLE(MainTask) \
    TABLE(BranchTask) \
    TABLE(DailyTask) \
    TABLE(ForgingTask) \
    TABLE(Achievement) \
    TABLE(MainAchievement) \
    TABLE(Function) \
    TABLE(FunctionItem)

// Backslashes join the rows into one logical line, so nothing, not even a space, should follow a
// backslash. A // comment between rows would swallow all the rows after it, because lines are
// joined before comments are removed. The getter name is a separate argument because the
// preprocessor cannot change the case of a letter: the first row gives column skinName and getter
// getSkinName.
#define PROTOTYPE_COLUMNS_Hunshi(COLUMN) \
    COLUMN(STRING, skinName, SkinName) \
    COLUMN(STRING, soundLive, SoundLive) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, hunli, Hunli) \
    COLUMN(INT_LIST, attributeUp, AttributeUp) \
    COLUMN(JSON, hunhuanDatas, HunhuanDatas) \
    COLUMN(JSON, hunjiDatas, HunjiDatas) \
    COLUMN(INT_LIST, attributeBase, AttributeBase) \
    COLUMN(INT_LIST, attributeVar, AttributeVar) \
    COLUMN(INT, shopId, ShopId) \
    COLUMN(JSON, hunlingDatas, HunlingDatas) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, soundDead, SoundDead) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, hunshiType, HunshiType) \
    COLUMN(INT, levelMax, LevelMax) \
    COLUMN(INT, mainRole, MainRole) \
    COLUMN(INT_LIST, wuhunIds, WuhunIds) \
    COLUMN(INT, keyId, KeyId)

// Six JSON columns each have a twin with the rare prefix, such as attVarInterval and
// rareAttVarInterval, which makes twelve in all. The twins are scattered through the list, and
// renaming or retyping one leaves the other as it was.
#define PROTOTYPE_COLUMNS_HunshiType(COLUMN) \
    COLUMN(JSON, attVarIntPro, AttVarIntPro) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(JSON, rareAttVarIntPro, RareAttVarIntPro) \
    COLUMN(JSON, rareAttBaseInterval, RareAttBaseInterval) \
    COLUMN(JSON, attVarInterval, AttVarInterval) \
    COLUMN(JSON, attUpVarInterval, AttUpVarInterval) \
    COLUMN(JSON, rareAttUpVarInterval, RareAttUpVarInterval) \
    COLUMN(JSON, attUpVarIntPro, AttUpVarIntPro) \
    COLUMN(JSON, attBaseIntPro, AttBaseIntPro) \
    COLUMN(INT, positionPri, PositionPri) \
    COLUMN(JSON, rareAttVarInterval, RareAttVarInterval) \
    COLUMN(JSON, rareAttBaseIntPro, RareAttBaseIntPro) \
    COLUMN(STRING, name, Name) \
    COLUMN(JSON, attBaseInterval, AttBaseInterval) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(JSON, rareAttUpVarIntPro, RareAttUpVarIntPro)

// A short list to trace an expansion with: if COLUMN is defined to give +1 for any arguments, then
// 0 followed by this list becomes 0 +1 +1 +1, so the column count is 3. The same works for the
// other lists, since the rows carry no separators of their own.
#define PROTOTYPE_COLUMNS_HunshiStar(COLUMN) \
    COLUMN(INT_LIST, attInterval, AttInterval) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// The keyId column is an INT in every table's list, but its position varies. It is last here,
// while in HunshiType another column follows it, so code must address it by name and not as the
// first or last column.
#define PROTOTYPE_COLUMNS_HunshiTitle(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// A suffix does not tell the kind. The column jingshenPro is an INT_LIST, while attVarIntPro in
// HunshiType is JSON, so check the row before using a getter.
#define PROTOTYPE_COLUMNS_JingshenJingjie(COLUMN) \
    COLUMN(INT_LIST, jingshenPro, JingshenPro) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// No kind exists for a list of strings, so skinNames is a single STRING despite its plural name.
// If the text holds several names, the code that calls the getter has to split it.
#define PROTOTYPE_COLUMNS_RoleImage(COLUMN) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, gender, Gender) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(STRING, skinNames, SkinNames)

// The sound and file name columns also occur in Hunshi with the same kinds, but the two lists
// share nothing. A rename here does not reach Hunshi.
#define PROTOTYPE_COLUMNS_RoleSound(COLUMN) \
    COLUMN(STRING, soundLive, SoundLive) \
    COLUMN(STRING, soundDead, SoundDead) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, keyId, KeyId)

// Carries the six plain att columns of HunshiType, also as JSON, but none of the rare ones. Code
// written against both tables can rely on the plain six alone.
#define PROTOTYPE_COLUMNS_Hunshou(COLUMN) \
    COLUMN(STRING, skinName, SkinName) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, deadEffectType, DeadEffectType) \
    COLUMN(JSON, attVarIntPro, AttVarIntPro) \
    COLUMN(INT, star, Star) \
    COLUMN(JSON, attVarInterval, AttVarInterval) \
    COLUMN(INT, hunshouType, HunshouType) \
    COLUMN(JSON, attUpVarInterval, AttUpVarInterval) \
    COLUMN(JSON, attUpVarIntPro, AttUpVarIntPro) \
    COLUMN(JSON, hunjiDatas, HunjiDatas) \
    COLUMN(JSON, attBaseIntPro, AttBaseIntPro) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(JSON, attBaseInterval, AttBaseInterval) \
    COLUMN(INT, keyId, KeyId)

// An INT column does not record which table its number refers to. The hunshouType column of
// Hunshou has no declared link to this table, so a key without a matching record is not detected
// by these lists.
#define PROTOTYPE_COLUMNS_HunshouType(COLUMN) \
    COLUMN(INT, positionPri, PositionPri) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// There is no name column here, so the record has no getName. Code that is generic over the tables
// can count on keyId and on no other column.
#define PROTOTYPE_COLUMNS_HunshouLevel(COLUMN) \
    COLUMN(INT, year, Year) \
    COLUMN(INT, keyId, KeyId)

// Has the same two rows as HunshiTitle, Sound and Function. They still expand to separate record
// classes, so equal columns do not make the records interchangeable.
#define PROTOTYPE_COLUMNS_HunshouTitle(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_AttributeType(COLUMN) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// The getter is getBufftype with a small t, because the third argument is used exactly as written.
// The singular parameter column is nevertheless an INT_LIST.
#define PROTOTYPE_COLUMNS_Buff(COLUMN) \
    COLUMN(INT_LIST, parameter, Parameter) \
    COLUMN(INT, bufftype, Bufftype) \
    COLUMN(INT, stateId, StateId) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, path, Path) \
    COLUMN(INT, round, Round) \
    COLUMN(INT, keyId, KeyId)

// The column is parameters here and in FunctionItem but parameter in Buff. All three are INT_LIST,
// yet the getters differ by that one letter, so a template that calls one name will not compile
// for the other table.
#define PROTOTYPE_COLUMNS_RoleItem(COLUMN) \
    COLUMN(INT, effectId, EffectId) \
    COLUMN(INT_LIST, parameters, Parameters) \
    COLUMN(STRING, effectName, EffectName) \
    COLUMN(INT, type, Type) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, soundId, SoundId)

// JSON says only that the value is structured. The layout inside positionDatas is not described
// here, so changing that layout in the data leaves this list and its expansions unchanged, and the
// code that walks the value has to follow by hand.
#define PROTOTYPE_COLUMNS_FightFormation(COLUMN) \
    COLUMN(JSON, positionDatas, PositionDatas) \
    COLUMN(INT, keyId, KeyId)

// The value is an INT, so a constant with a fraction does not fit. Retyping the row to FLOAT is a
// one-word edit, but it affects every caller of getValue and every key in the table, not just the
// one that needs the fraction.
#define PROTOTYPE_COLUMNS_FightConst(COLUMN) \
    COLUMN(INT, value, Value) \
    COLUMN(INT, keyId, KeyId)

// The itemIds and itemCounts lists are independent columns, and INT_LIST carries no length.
// Nothing here makes them equally long, so code that walks the two together must compare their
// sizes or depend on the data being right.
#define PROTOTYPE_COLUMNS_Init(COLUMN) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(INT, duanzaoLevel, DuanzaoLevel) \
    COLUMN(INT_LIST, itemCounts, ItemCounts) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT_LIST, fightPos, FightPos) \
    COLUMN(INT_LIST, positionIds, PositionIds) \
    COLUMN(INT, duanzaoHammerId, DuanzaoHammerId) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, roleIds, RoleIds) \
    COLUMN(INT, spriteId, SpriteId)

// The tips are two numbered columns rather than a list, so a third would need its own row and
// getter. When adding a row after keyId, give the keyId row a backslash first; otherwise the macro
// ends there and the new row is left behind as stray code.
#define PROTOTYPE_COLUMNS_PlayerState(COLUMN) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(STRING, tip1, Tip1) \
    COLUMN(STRING, tip2, Tip2) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_Sound(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// FLOAT is rare: scale here and in VillageSprite, hunjiCoeff in Hunhuan, hunjiRate in Hunji and
// scoreRate in HammerItem are its five uses. An expansion that treated it like INT would lose the
// fraction, turning 0.5 into 0.
#define PROTOTYPE_COLUMNS_Wuhun(COLUMN) \
    COLUMN(STRING, skinName, SkinName) \
    COLUMN(STRING, attackName, AttackName) \
    COLUMN(FLOAT, scale, Scale) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT_LIST, hunliInterval, HunliInterval) \
    COLUMN(INT_LIST, attributeUp, AttributeUp) \
    COLUMN(INT, star, Star) \
    COLUMN(INT, showWuhun, ShowWuhun) \
    COLUMN(STRING, wuhunSkinName, WuhunSkinName) \
    COLUMN(INT_LIST, attributeBase, AttributeBase) \
    COLUMN(STRING, spAttackName, SpAttackName) \
    COLUMN(INT, wuhunType, WuhunType) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(STRING, weaponName, WeaponName) \
    COLUMN(STRING, rightParticle, RightParticle) \
    COLUMN(STRING, leftParticle, LeftParticle) \
    COLUMN(INT, keyId, KeyId)

// Here attributeBase and attributeUp are JSON, while Hunshi, Wuhun and NpcRole declare the same
// names as INT_LIST. Code that reads these getters cannot be carried over from those tables
// unchanged.
#define PROTOTYPE_COLUMNS_Hunling(COLUMN) \
    COLUMN(STRING, skinName, SkinName) \
    COLUMN(STRING, des, Des) \
    COLUMN(JSON, attributeBase, AttributeBase) \
    COLUMN(JSON, attributeUp, AttributeUp) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, star, Star) \
    COLUMN(INT, yearMax, YearMax) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, spiritCost, SpiritCost)

#define PROTOTYPE_COLUMNS_HunlingItem(COLUMN) \
    COLUMN(INT, hunlingId, HunlingId) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, year, Year) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_HunlingLevel(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, hunhuanCount, HunhuanCount)

// Pasting is case-sensitive, so the capital L and P of the table name must be kept in the table
// list and in this macro name alike. The column hunlingId uses a small l, as it does in
// HunlingItem.
#define PROTOTYPE_COLUMNS_HunLingSuiPian(COLUMN) \
    COLUMN(INT, hunlingId, HunlingId) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, needCount, NeedCount) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_Hunhuan(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, iconTexture, IconTexture) \
    COLUMN(FLOAT, hunjiCoeff, HunjiCoeff) \
    COLUMN(INT, keyId, KeyId)

// The longest list, with 22 columns. Close names differ in kind: attackRate is an INT but
// hunjiRate is a FLOAT. The columns state and state2 are two separate INT_LIST values, so code
// that handles one does not cover the other.
#define PROTOTYPE_COLUMNS_Hunji(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, attackRate, AttackRate) \
    COLUMN(STRING, suduxianName, SuduxianName) \
    COLUMN(INT, effectLevel, EffectLevel) \
    COLUMN(INT_LIST, state, State) \
    COLUMN(STRING, soundRoleFiles, SoundRoleFiles) \
    COLUMN(STRING, effectName, EffectName) \
    COLUMN(INT, type, Type) \
    COLUMN(STRING, effectSound, EffectSound) \
    COLUMN(INT, cooldown, Cooldown) \
    COLUMN(INT, goal, Goal) \
    COLUMN(STRING, roleSound, RoleSound) \
    COLUMN(INT_LIST, state2, State2) \
    COLUMN(STRING, attackedEffectName, AttackedEffectName) \
    COLUMN(INT, attackType, AttackType) \
    COLUMN(INT, baseDamage, BaseDamage) \
    COLUMN(INT, hunliCost, HunliCost) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, effectPos, EffectPos) \
    COLUMN(INT, attackPos, AttackPos) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(FLOAT, hunjiRate, HunjiRate)

// Both columns are INT, so the compiler will not notice getSkillId used where getKeyId was meant.
#define PROTOTYPE_COLUMNS_SkillItem(COLUMN) \
    COLUMN(INT, skillId, SkillId) \
    COLUMN(INT, keyId, KeyId)

// Despite its name, hunjiIds is JSON and not INT_LIST like randomHunjiIds in LuckyDraw, so it
// cannot be iterated as a plain list of numbers.
#define PROTOTYPE_COLUMNS_Ronghe(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, hunlingId, HunlingId) \
    COLUMN(INT, wuhunId, WuhunId) \
    COLUMN(JSON, hunjiIds, HunjiIds) \
    COLUMN(INT, keyId, KeyId)

// The cost is one INT pair, costItemKid and costItemCount, so a record can name a single cost
// item. Duanzao holds its costs in lists instead, under the names costItemIds and costItemCounts.
#define PROTOTYPE_COLUMNS_ShengLingTai(COLUMN) \
    COLUMN(INT, costItemKid, CostItemKid) \
    COLUMN(INT, costItemCount, CostItemCount) \
    COLUMN(STRING, des, Des) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// Column names must be valid C++ identifiers wherever an expansion declares something with them,
// so a keyword such as default cannot be a column. Names like exp and random are legal members,
// but inside a class a member of that name hides the library function.
#define PROTOTYPE_COLUMNS_HatchItem(COLUMN) \
    COLUMN(INT, exp, Exp) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(INT_LIST, petIds, PetIds) \
    COLUMN(INT_LIST, probabilitys, Probabilitys) \
    COLUMN(INT_LIST, itemCounts, ItemCounts) \
    COLUMN(INT, moneyCount, MoneyCount) \
    COLUMN(INT, random, Random) \
    COLUMN(JSON, attUp, AttUp) \
    COLUMN(INT, moneyId, MoneyId) \
    COLUMN(JSON, attVar, AttVar) \
    COLUMN(INT, keyId, KeyId)

// All columns are INT_LIST except freeTime and keyId. The underscore stays in the getter, as in
// getHunjiIds_Passive, and that suffix is all that separates the passive columns from similar ones
// such as randomHunjiIds.
#define PROTOTYPE_COLUMNS_LuckyDraw(COLUMN) \
    COLUMN(INT_LIST, hunjiCountPro_Passive, HunjiCountPro_Passive) \
    COLUMN(INT_LIST, wuhunCount, WuhunCount) \
    COLUMN(INT_LIST, randomHunjiIds, RandomHunjiIds) \
    COLUMN(INT_LIST, hunjiCount_Passive, HunjiCount_Passive) \
    COLUMN(INT_LIST, hunjiPros_Passive, HunjiPros_Passive) \
    COLUMN(INT_LIST, hunjiIds_Passive, HunjiIds_Passive) \
    COLUMN(INT_LIST, hunjiYears_Passive, HunjiYears_Passive) \
    COLUMN(INT_LIST, randomHunjiPros, RandomHunjiPros) \
    COLUMN(INT_LIST, wuhunCountPros, WuhunCountPros) \
    COLUMN(INT_LIST, rareWuhunPros, RareWuhunPros) \
    COLUMN(INT_LIST, rareWuhunIds, RareWuhunIds) \
    COLUMN(INT_LIST, wuhunProbabilitys, WuhunProbabilitys) \
    COLUMN(INT_LIST, wuhunIds, WuhunIds) \
    COLUMN(INT, freeTime, FreeTime) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, imageProbabilitys, ImageProbabilitys) \
    COLUMN(INT_LIST, imageIds, ImageIds)

// Two spellings sit side by side: the rare ids go with rareHunlingPros, the others with
// hunlingProbabilitys. A getter name cannot be derived from its neighbour and has to be taken from
// its row.
#define PROTOTYPE_COLUMNS_LuckyDrawHunling(COLUMN) \
    COLUMN(INT_LIST, rareHunlingIds, RareHunlingIds) \
    COLUMN(INT_LIST, rareHunlingPros, RareHunlingPros) \
    COLUMN(INT_LIST, hunlingIds, HunlingIds) \
    COLUMN(INT_LIST, hunlingProbabilitys, HunlingProbabilitys) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_IArena(COLUMN) \
    COLUMN(INT, moneyCount, MoneyCount) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, rule, Rule) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

// The three role lists are separate columns, and roleCIds stands apart from the other two, so a
// change meant for all of them needs three edits. The capital L before Add in roleLeveLAdd belongs
// to the column name and to getRoleLeveLAdd.
#define PROTOTYPE_COLUMNS_IArenaNpc(COLUMN) \
    COLUMN(INT_LIST, roleAIds, RoleAIds) \
    COLUMN(INT_LIST, itemCounts, ItemCounts) \
    COLUMN(INT_LIST, roleBIds, RoleBIds) \
    COLUMN(INT, roleCount, RoleCount) \
    COLUMN(INT, roleLevel, RoleLevel) \
    COLUMN(INT_LIST, dropItemCounts, DropItemCounts) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(INT, roleLeveLAdd, RoleLeveLAdd) \
    COLUMN(INT_LIST, roleCIds, RoleCIds) \
    COLUMN(INT_LIST, levelInterval, LevelInterval) \
    COLUMN(INT_LIST, dropItemIds, DropItemIds) \
    COLUMN(INT, arenaId, ArenaId) \
    COLUMN(INT_LIST, dropPros, DropPros) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_IArenaNpcRole(COLUMN) \
    COLUMN(JSON, hunjiDatas, HunjiDatas) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, roleId, RoleId)

// Of the six lists whose names end in Shop, this is the one with a type column. Code shared
// between them cannot call getType on the others.
#define PROTOTYPE_COLUMNS_Shop(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, price, Price) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(INT, goodsKid, GoodsKid) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, type, Type) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

#define PROTOTYPE_COLUMNS_BattleShop(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, price, Price) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(INT, goodsKid, GoodsKid) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

// Matches BattleShop row for row, but it is a list of its own. A column added to one does not
// appear in the other, so a change meant for both must be made twice.
#define PROTOTYPE_COLUMNS_CaiLiaoShop(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, price, Price) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(INT, goodsKid, GoodsKid) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

// Uses hunJiKid, with a capital J, where Shop has goodsKid, and adds year. Code that expects
// getGoodsKid does not compile against this record.
#define PROTOTYPE_COLUMNS_HunjiShop(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, price, Price) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, hunJiKid, HunJiKid) \
    COLUMN(INT, year, Year) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

#define PROTOTYPE_COLUMNS_HunlingShop(COLUMN) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT_LIST, probabilitys, Probabilitys) \
    COLUMN(INT, price, Price) \
    COLUMN(INT, random, Random) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

// Has no des, name or texture. Across the six lists ending in Shop, the common columns are price,
// moneyType and keyId, and those are all that shared code may use.
#define PROTOTYPE_COLUMNS_HunshiShop(COLUMN) \
    COLUMN(INT, price, Price) \
    COLUMN(INT, hunShiId, HunShiId) \
    COLUMN(INT, storeId, StoreId) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType) \
    COLUMN(INT, fightId, FightId)

// The items column is JSON here but an INT_LIST in AuctionHouse, so getItems yields a different
// kind of value in each. The columns des and des2 are independent strings with separate getters.
#define PROTOTYPE_COLUMNS_Store(COLUMN) \
    COLUMN(INT, platform, Platform) \
    COLUMN(STRING, des, Des) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(INT, showPRI, ShowPRI) \
    COLUMN(STRING, code, Code) \
    COLUMN(INT, repeat, Repeat) \
    COLUMN(INT, gotCount, GotCount) \
    COLUMN(INT, costCount, CostCount) \
    COLUMN(INT, discount, Discount) \
    COLUMN(INT, shopType, ShopType) \
    COLUMN(INT, costMoneyType, CostMoneyType) \
    COLUMN(JSON, items, Items) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, bonus, Bonus) \
    COLUMN(STRING, des2, Des2) \
    COLUMN(INT, gotItemKid, GotItemKid) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_AuctionHouse(COLUMN) \
    COLUMN(INT_LIST, probabilitys, Probabilitys) \
    COLUMN(INT, count, Count) \
    COLUMN(INT_LIST, items, Items) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// A price is an INT_LIST in this table and a single INT in the shop tables, so code that does
// arithmetic directly on getPrice cannot be shared with them.
#define PROTOTYPE_COLUMNS_AuctionHouseItem(COLUMN) \
    COLUMN(INT_LIST, price, Price) \
    COLUMN(INT, itemId, ItemId) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, moneyType, MoneyType)

// Declaring maxCount only makes the number readable. No limit is applied by this list, so code
// that changes an amount has to do the comparison itself.
#define PROTOTYPE_COLUMNS_Money(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(STRING, littleIconTexture, LittleIconTexture) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, maxCount, MaxCount)

#define PROTOTYPE_COLUMNS_Item(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, useType, UseType) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, type, Type) \
    COLUMN(INT, keyId, KeyId)

// Eight of the ten columns are INT_LIST, and related ones are not adjacent: costCounts comes well
// before costIds. Match the lists by name, never by their place in the macro.
#define PROTOTYPE_COLUMNS_ChestItem(COLUMN) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(INT, kindCount, KindCount) \
    COLUMN(INT_LIST, itemCounts, ItemCounts) \
    COLUMN(INT_LIST, costCounts, CostCounts) \
    COLUMN(INT_LIST, itemProbabilitys, ItemProbabilitys) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, typeProbabilitys, TypeProbabilitys) \
    COLUMN(INT_LIST, costIds, CostIds) \
    COLUMN(INT_LIST, npcProbabilitys, NpcProbabilitys) \
    COLUMN(INT_LIST, npcIds, NpcIds)

#define PROTOTYPE_COLUMNS_ContinuousLogin(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, rewardKid, RewardKid) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, rewardCount, RewardCount) \
    COLUMN(STRING, nameTexture, NameTexture)

// Equals ContinuousLogin plus the INT condition, inserted after rewardKid. That shifts the later
// columns by one, so a position that is valid in one table is wrong in the other.
#define PROTOTYPE_COLUMNS_ContinuousTopUp(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, rewardKid, RewardKid) \
    COLUMN(INT, condition, Condition) \
    COLUMN(STRING, texture, Texture) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, rewardCount, RewardCount) \
    COLUMN(STRING, nameTexture, NameTexture)

// Here jingjie is an INT, while DuanzaoLevel declares a column of the same name as a STRING.
// Comparing the two getters directly would mix a number with text.
#define PROTOTYPE_COLUMNS_Duanzao(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT_LIST, costItemCounts, CostItemCounts) \
    COLUMN(INT, miniGameId, MiniGameId) \
    COLUMN(INT, type, Type) \
    COLUMN(INT_LIST, costItemIds, CostItemIds) \
    COLUMN(INT, exp, Exp) \
    COLUMN(INT, level, Level) \
    COLUMN(INT, metalExp, MetalExp) \
    COLUMN(INT_LIST, rewardItemCounts, RewardItemCounts) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT_LIST, successScore, SuccessScore) \
    COLUMN(INT_LIST, rewardItemIds, RewardItemIds) \
    COLUMN(INT, jingjie, Jingjie) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_DuanzaoJingjie(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(STRING, nameTexture, NameTexture)

#define PROTOTYPE_COLUMNS_DuanzaoLevel(COLUMN) \
    COLUMN(STRING, title, Title) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, jingjie, Jingjie) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_MetalItem(COLUMN) \
    COLUMN(INT, expMax, ExpMax) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_HammerItem(COLUMN) \
    COLUMN(INT, effect, Effect) \
    COLUMN(STRING, name, Name) \
    COLUMN(FLOAT, scoreRate, ScoreRate) \
    COLUMN(INT, keyId, KeyId)

// The digit is part of the table name, so the pasted macro name and the record class MiniGame1Data
// both keep it. The interval column is JSON, unlike levelInterval in VillageMap, which is an
// INT_LIST.
#define PROTOTYPE_COLUMNS_MiniGame1(COLUMN) \
    COLUMN(INT, count, Count) \
    COLUMN(JSON, interval, Interval) \
    COLUMN(INT, speed, Speed) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// The singular enemyProbability is an INT_LIST, just like the plural enemyTeamIds. Their lengths
// are not tied together here.
#define PROTOTYPE_COLUMNS_VillageMap(COLUMN) \
    COLUMN(INT, bgImageId, BgImageId) \
    COLUMN(INT_LIST, enemyProbability, EnemyProbability) \
    COLUMN(INT, sltId, SltId) \
    COLUMN(INT, bgmId, BgmId) \
    COLUMN(INT_LIST, enemyAppearInterval, EnemyAppearInterval) \
    COLUMN(INT, shopType, ShopType) \
    COLUMN(INT_LIST, exitIds, ExitIds) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT_LIST, enemyTeamIds, EnemyTeamIds) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT_LIST, levelInterval, LevelInterval) \
    COLUMN(INT, parentMapId, ParentMapId) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, mapType, MapType)

// The sound column is an INT, whereas soundLive and soundDead in RoleSound are STRING, so the
// value cannot be used as a file name the way those can.
#define PROTOTYPE_COLUMNS_VillageSprite(COLUMN) \
    COLUMN(FLOAT, scale, Scale) \
    COLUMN(INT, fileType, FileType) \
    COLUMN(INT, sound, Sound) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(STRING, skin, Skin)

#define PROTOTYPE_COLUMNS_VillageChest(COLUMN) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(INT_LIST, itemCounts, ItemCounts) \
    COLUMN(INT, keyId, KeyId)

// The random year data is split between two kinds: randomHunlingYearPros is an INT_LIST and
// randomHunlingYearDatas is JSON. Code that combines them must read each in its own way.
#define PROTOTYPE_COLUMNS_VillageEnemy(COLUMN) \
    COLUMN(INT_LIST, hunliInterval, HunliInterval) \
    COLUMN(INT_LIST, randomHunjiIds, RandomHunjiIds) \
    COLUMN(JSON, hunhuanDatas, HunhuanDatas) \
    COLUMN(INT_LIST, randomHunjiPros, RandomHunjiPros) \
    COLUMN(JSON, hunjiDatas, HunjiDatas) \
    COLUMN(INT_LIST, wuhunProbabilitys, WuhunProbabilitys) \
    COLUMN(INT_LIST, randomHunlingYearPros, RandomHunlingYearPros) \
    COLUMN(JSON, randomHunlingYearDatas, RandomHunlingYearDatas) \
    COLUMN(JSON, hunlingDatas, HunlingDatas) \
    COLUMN(INT, hunshiType, HunshiType) \
    COLUMN(INT, roleType, RoleType) \
    COLUMN(INT_LIST, wuhunIds, WuhunIds) \
    COLUMN(INT_LIST, randomHunlingIds, RandomHunlingIds) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, imageProbabilitys, ImageProbabilitys) \
    COLUMN(INT_LIST, imageIds, ImageIds) \
    COLUMN(INT, roleId, RoleId)

// The three drop lists are INT_LIST here, in NpcFight and in IArenaNpc, with the same getter
// names, so a template can read drops from all three records. Their order differs between the
// tables.
#define PROTOTYPE_COLUMNS_VillageEnemyTeam(COLUMN) \
    COLUMN(INT_LIST, enemyIds, EnemyIds) \
    COLUMN(INT_LIST, positionIds, PositionIds) \
    COLUMN(INT_LIST, dropItemIds, DropItemIds) \
    COLUMN(INT_LIST, dropPros, DropPros) \
    COLUMN(INT_LIST, dropItemCounts, DropItemCounts) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_VillageExit(COLUMN) \
    COLUMN(INT, face, Face) \
    COLUMN(INT, toExit, ToExit) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_WorldMap(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_Npc(COLUMN) \
    COLUMN(STRING, icon, Icon) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, type, Type) \
    COLUMN(INT, keyId, KeyId)

// There is no boolean kind, so canResurrection is an INT and callers test a number. The getter
// getPlaySoundEfeect follows the column's spelling, which has to agree with the data file.
#define PROTOTYPE_COLUMNS_NpcFight(COLUMN) \
    COLUMN(INT_LIST, itemIds, ItemIds) \
    COLUMN(INT, canResurrection, CanResurrection) \
    COLUMN(INT_LIST, itemCounts, ItemCounts) \
    COLUMN(INT, bgmId, BgmId) \
    COLUMN(INT_LIST, positionIds, PositionIds) \
    COLUMN(INT_LIST, dropItemIds, DropItemIds) \
    COLUMN(INT, type, Type) \
    COLUMN(INT_LIST, dropPros, DropPros) \
    COLUMN(INT_LIST, dropItemCounts, DropItemCounts) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, roleIds, RoleIds) \
    COLUMN(INT, playSoundEfeect, PlaySoundEfeect)

// Thirteen of the fifteen columns also exist in Hunshi with the same kinds; roleType and roleId
// are the two that do not. Hunshi's sound, des, shopId, levelMax and mainRole columns are absent
// here, so code shared by both must avoid them.
#define PROTOTYPE_COLUMNS_NpcRole(COLUMN) \
    COLUMN(STRING, skinName, SkinName) \
    COLUMN(INT, hunli, Hunli) \
    COLUMN(INT_LIST, attributeUp, AttributeUp) \
    COLUMN(JSON, hunhuanDatas, HunhuanDatas) \
    COLUMN(JSON, hunjiDatas, HunjiDatas) \
    COLUMN(INT_LIST, attributeBase, AttributeBase) \
    COLUMN(INT_LIST, attributeVar, AttributeVar) \
    COLUMN(JSON, hunlingDatas, HunlingDatas) \
    COLUMN(STRING, name, Name) \
    COLUMN(STRING, fileName, FileName) \
    COLUMN(INT, hunshiType, HunshiType) \
    COLUMN(INT, roleType, RoleType) \
    COLUMN(INT_LIST, wuhunIds, WuhunIds) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT, roleId, RoleId)

// Of the four task lists, this is the one with nextTaskId. Code that follows a task to its
// successor through that getter works for this record alone.
#define PROTOTYPE_COLUMNS_MainTask(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT_LIST, dispatchNpcs, DispatchNpcs) \
    COLUMN(INT_LIST, dispatchExits, DispatchExits) \
    COLUMN(INT, conditionType, ConditionType) \
    COLUMN(INT_LIST, rewardIds, RewardIds) \
    COLUMN(INT_LIST, costIds, CostIds) \
    COLUMN(INT_LIST, conditions, Conditions) \
    COLUMN(INT, dataType, DataType) \
    COLUMN(INT, conditionAny, ConditionAny) \
    COLUMN(INT_LIST, costCounts, CostCounts) \
    COLUMN(INT, nextTaskId, NextTaskId) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT_LIST, targetNpcs, TargetNpcs) \
    COLUMN(INT_LIST, submitExits, SubmitExits) \
    COLUMN(INT_LIST, rewardCounts, RewardCounts) \
    COLUMN(INT_LIST, counts, Counts) \
    COLUMN(INT_LIST, submitNpcs, SubmitNpcs) \
    COLUMN(INT, keyId, KeyId)

// Compared with MainTask, this drops nextTaskId and adds conditions_mtask and conditions_btask,
// giving 18 - 1 + 2 = 19 columns. The order of counts and rewardCounts is also reversed, and as
// both are INT_LIST, mixing them up by position would raise no type error.
#define PROTOTYPE_COLUMNS_BranchTask(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT_LIST, dispatchNpcs, DispatchNpcs) \
    COLUMN(INT_LIST, dispatchExits, DispatchExits) \
    COLUMN(INT, conditionType, ConditionType) \
    COLUMN(INT_LIST, rewardIds, RewardIds) \
    COLUMN(INT_LIST, costIds, CostIds) \
    COLUMN(INT_LIST, conditions_mtask, Conditions_mtask) \
    COLUMN(INT_LIST, conditions, Conditions) \
    COLUMN(INT, dataType, DataType) \
    COLUMN(INT, conditionAny, ConditionAny) \
    COLUMN(INT_LIST, costCounts, CostCounts) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT_LIST, targetNpcs, TargetNpcs) \
    COLUMN(INT_LIST, submitExits, SubmitExits) \
    COLUMN(INT_LIST, counts, Counts) \
    COLUMN(INT_LIST, rewardCounts, RewardCounts) \
    COLUMN(INT_LIST, conditions_btask, Conditions_btask) \
    COLUMN(INT_LIST, submitNpcs, SubmitNpcs) \
    COLUMN(INT, keyId, KeyId)

// This is BranchTask without its five dispatch, target and submit columns: 19 - 5 = 14. Shared
// task code must not ask this record for npcs or exits.
#define PROTOTYPE_COLUMNS_DailyTask(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, conditionType, ConditionType) \
    COLUMN(INT_LIST, rewardIds, RewardIds) \
    COLUMN(INT_LIST, costIds, CostIds) \
    COLUMN(INT_LIST, conditions_mtask, Conditions_mtask) \
    COLUMN(INT_LIST, conditions, Conditions) \
    COLUMN(INT, dataType, DataType) \
    COLUMN(INT, conditionAny, ConditionAny) \
    COLUMN(INT_LIST, costCounts, CostCounts) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT_LIST, counts, Counts) \
    COLUMN(INT_LIST, rewardCounts, RewardCounts) \
    COLUMN(INT_LIST, conditions_btask, Conditions_btask) \
    COLUMN(INT, keyId, KeyId)

// Also 14 columns, but not the same ones as DailyTask: the conditions_mtask and conditions_btask
// pair is replaced by level and duanzaoExp.
#define PROTOTYPE_COLUMNS_ForgingTask(COLUMN) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, conditionType, ConditionType) \
    COLUMN(INT_LIST, rewardIds, RewardIds) \
    COLUMN(INT_LIST, costIds, CostIds) \
    COLUMN(INT_LIST, conditions, Conditions) \
    COLUMN(INT, dataType, DataType) \
    COLUMN(INT, conditionAny, ConditionAny) \
    COLUMN(INT, level, Level) \
    COLUMN(INT_LIST, costCounts, CostCounts) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, duanzaoExp, DuanzaoExp) \
    COLUMN(INT_LIST, rewardCounts, RewardCounts) \
    COLUMN(INT_LIST, counts, Counts) \
    COLUMN(INT, keyId, KeyId)

// A single INT count stands here where the task tables have an INT_LIST counts, so one number
// applies to the record however many entries conditions holds.
#define PROTOTYPE_COLUMNS_Achievement(COLUMN) \
    COLUMN(INT_LIST, conditions, Conditions) \
    COLUMN(STRING, des, Des) \
    COLUMN(INT, count, Count) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, conditionType, ConditionType) \
    COLUMN(INT, score, Score) \
    COLUMN(INT_LIST, rewardCounts, RewardCounts) \
    COLUMN(INT_LIST, rewardIds, RewardIds) \
    COLUMN(INT, keyId, KeyId)

#define PROTOTYPE_COLUMNS_MainAchievement(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId) \
    COLUMN(INT_LIST, achievementList, AchievementList)

// The table name is a fragment meant for pasting, as in FunctionData, so a general word like
// Function does no harm. An expansion that used it bare as an identifier could clash with other
// code.
#define PROTOTYPE_COLUMNS_Function(COLUMN) \
    COLUMN(STRING, name, Name) \
    COLUMN(INT, keyId, KeyId)

// The parameters column holds integers only. Text or fractions would need another column or a
// change of kind, which would affect each caller of getParameters.
#define PROTOTYPE_COLUMNS_FunctionItem(COLUMN) \
    COLUMN(INT_LIST, parameters, Parameters) \
    COLUMN(INT, type, Type) \
    COLUMN(INT, keyId, KeyId)
