#!/usr/bin/env python3
"""Writes data/tables/*.json from the curves explained in data/README.md.

    python3 data/generate_tables.py            rewrite the tables
    python3 data/generate_tables.py --report   also print the simulated progression
    python3 data/generate_tables.py --out DIR  write the tables into DIR instead (a variant
                                               to measure with bot_pace.py --data)

The progression simulation is deterministic, so running the script twice gives the same files.
"""
import colorsys
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else os.path.join(HERE, "tables")
LV = 30  # car levels, and player levels


def sig(x, digits):
    """x rounded to `digits` significant digits."""
    if x == 0:
        return 0
    d = math.floor(math.log10(abs(x))) - (digits - 1)
    return round(x / 10 ** d) * 10 ** d


def norm(value, unit=0):
    """Normalised big amount: value at most 10000, unit a power of 1000."""
    while value > 10000:
        value /= 1000
        unit += 1
    return float(f"{value:.6g}"), unit


def real(value, unit):
    return value * 1000 ** unit


def write(name, obj):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=2)
        f.write("\n")


# ---- cars ---------------------------------------------------------------------------------
PRICE_1, PRICE_RATIO = 100.0, 2.04    # 2^(k-1) level-1 cars and 2 % a level on top
PROFIT_1, PROFIT_RATIO = 48.0, 2.12   # 2^(k-1) level-1 cars and 6 % a level on top


def price(k): return PRICE_1 * PRICE_RATIO ** (k - 1)
def profit(k): return PROFIT_1 * PROFIT_RATIO ** (k - 1)
# The purchase counter: a small step a level, and from level 13 on a growing one, so that the
# later cars take ever longer to build by buying while the first half hour keeps its pace.
def price_coefficient(k): return round(1.02 + 0.01 * (k - 1) + 0.002 * max(0, k - 12) ** 2, 3)
def cycle(k): return round(2.0 + 0.1 * (k - 1), 2)
def car_exp(k): return int(round(5 * 1.5 ** (k - 1)))
def max_item(player_level): return min(16, 8 + (player_level - 1) // 2)


cars = []
for k in range(1, LV + 1):
    p, pu = norm(sig(price(k), 2))
    g, gu = norm(sig(profit(k), 3))
    up, upu = norm(sig(price(k) * 3, 2))
    cars.append({
        "ItemPoolId": f"Item_{k}", "Level": k, "PerCircleTime": cycle(k),
        "ProfitPerSec": g, "ProfitPerSecUnit": gu, "Exp": car_exp(k),
        "Prices": p, "PricesUnit": pu, "PricesUpgrade": up, "PricesUnitUpgrade": upu,
        "PricesCoefficient": price_coefficient(k), "PriceUpgradeCoefficient": 1.25,
        "ProfitPerUpgradeCoefficient": 1.1, "BuyFromLevel": k + 2,
    })


# ---- progression simulation ---------------------------------------------------------------
def simulate(limit_seconds=30 * 24 * 3600):
    """An attentive player: one purchase and one merge a second at most, the buy button's own
    choice of car, the free box below car level 7, the weakest car sold when the board is full
    of singles, and the four shooting cells earning nothing. No boosts, upgrades, rewards or
    offline time, so real play is faster."""
    def car_price(k, bought):
        row = cars[k - 1]
        return real(row["Prices"], row["PricesUnit"]) * row["PricesCoefficient"] ** bought

    def offered(unlocked, bought):
        if unlocked < 6:
            return 1
        best = unlocked - 4
        for m in range(unlocked - 5, unlocked - 10, -1):
            if m < 1:
                break
            if car_price(best, bought[best]) / 2 ** (best - 1) > car_price(m, bought[m]) / 2 ** (m - 1):
                best = m
        return best

    def rate(k):
        row = cars[k - 1]
        return real(row["ProfitPerSec"], row["ProfitPerSecUnit"])

    bought = [0] * (LV + 2)
    board, coins, unlocked, t, free_box, exp, player = [], 0.0, 1, 0, 30, 0, 1
    need = None  # filled in by the caller's level table on the second run
    reached = {1: {"t": 0, "exp": 0, "income": 0.0}}
    while t < limit_seconds and unlocked < LV:
        t += 1
        cells = max_item(unlocked - 1 if unlocked > 1 else 1)
        income = sum(rate(k) for k in board) * max(0, cells - 4) / cells
        coins += income
        free_box -= 1
        if free_box <= 0 and unlocked < 7:
            free_box = 30
            if len(board) < cells:
                board.append(max(1, unlocked - 3) if unlocked > 3 else 1)
        if len(board) >= cells and len(set(board)) == len(board):
            board.sort()
            board.pop(0)
        if len(board) < cells:
            k = offered(unlocked, bought)
            if coins >= car_price(k, bought[k]):
                coins -= car_price(k, bought[k])
                bought[k] += 1
                board.append(k)
        board.sort()
        for i in range(len(board) - 1):
            if board[i] == board[i + 1]:
                k = board[i]
                board[i:i + 2] = [k + 1]
                exp += cars[k - 1]["Exp"]
                if k + 1 > unlocked:
                    unlocked = k + 1
                    reached[unlocked] = {"t": t, "exp": exp, "income": income}
                break
    return reached


progress = simulate()

# ---- player levels ------------------------------------------------------------------------
# Player level p is reached about when car level p + 1 is: it needs the experience that
# merging gathers between car levels p + 1 and p + 2. The simulated player climbs some levels
# in one run of merges, so each level needs at least a fifth more than the one before.
levels = []
last_need = 0
for p in range(1, LV + 1):
    if p < LV - 1:
        need = progress[p + 2]["exp"] - progress[p + 1]["exp"]
    elif p == LV - 1:
        need = (progress[LV]["exp"] - progress[LV - 1]["exp"]) * 1.5
    need = int(max(sig(need, 2), sig(1.2 * last_need, 2)))
    last_need = need
    levels.append({"Level": p, "LevelUpExp": need if p < LV else 0, "MaxItem": max_item(p)})
write("ItemNodeGroupData.json", {"_ItemNodeDatas": cars})
write("LevelData.json", {"_LevelProperties": levels})


def income_at(car_level):
    return max(progress[min(car_level, LV)]["income"], 3.0)


# A new player level pays about 20 s of the earnings of that moment: the simulation lets all
# but four cells earn, while a player keeps the best cars in the shooting row, so its income
# is well above what a board really earns, and a level-up must stay within minutes of that.
# The game pays at most a few minutes of the real earnings (RewardSeconds::LevelUpCap and
# ShowcaseCap), so these rows are ceilings.
rewards = []
for p in range(1, LV + 1):
    c, cu = norm(sig(20 * income_at(p + 1), 2))
    rewards.append({"Level": p, "diamond_reward": 5 + p // 2, "coins_reward": c,
                    "coins_unit_reward": cu})
write("RewardLevelup.json", {"RewardLevelUpProperties": rewards})
# Showing off a new car pays 15 s of the simulated earnings (three times that after a video).
share = []
for k in range(1, LV + 1):
    v, vu = norm(sig(15 * income_at(k), 2))
    share.append({"ItemLevel": k, "ValueReward": v, "UnitReward": vu})
write("ShareData.json", {"_ShareDataProperties": share})
cells = []
for p in range(1, LV + 1):
    c, cu = norm(sig(5 * price(p), 2))
    cells.append({"Level": p, "Price": c, "PriceUnit": cu})
write("GridNodeData.json", {"_GridNodeProperties": cells})

# ---- unit suffixes ------------------------------------------------------------------------
suffixes = ["K", "M", "B", "T"] + [a + b for a in "abcd" for b in "abcdefghijklmnopqrstuvwxyz"]
suffixes = suffixes[:103]  # 1000^103 is beyond the largest double
write("Unit.json", {"_UnitProperties": [{"Id": i, "Extension": s} for i, s in enumerate(suffixes)]})

# ---- icons and colours per car level ------------------------------------------------------
write("ItemMoving.json", {"_Item": [{"Level": k, "Icon": f"car_lane_{k}"} for k in range(1, LV + 1)]})
write("ItemNodeIdleImage.json", {"_Item": [{"Level": k, "Icon": f"car_{k}"} for k in range(1, LV + 1)]})
write("NumberIcon.json", {"number_properties": [{"id": k, "icon": f"number_{k}"} for k in range(1, LV + 1)]})
colours = []
for k in range(1, LV + 1):
    r, g, b = colorsys.hsv_to_rgb(((k - 1) * 0.61803) % 1.0, 0.55, 0.95)
    colours.append({"Level": k, "Color": "#%02X%02X%02XFF" % (round(r * 255), round(g * 255), round(b * 255))})
write("ColorData.json", {"_ColorProperties": colours})

# ---- battle -------------------------------------------------------------------------------
DAMAGE_1, DAMAGE_RATIO = 10.0, 1.65


def fire_rate(k): return round(0.5 - 0.2 * (k - 1) / 29, 3)
def bullets(k): return 1 if k < 10 else (2 if k < 20 else 3)
def damage(k): return DAMAGE_1 * DAMAGE_RATIO ** (k - 1)


write("WeaponData.json", {"WeaponProperties": [
    {"Level": k, "FireRate": fire_rate(k), "NumberBullets": bullets(k)} for k in range(1, LV + 1)]})
bullet_rows = []
for k in range(1, LV + 1):
    d, du = norm(sig(damage(k), 3))
    bullet_rows.append({
        "BulletId": f"Bullet_{k}", "Level": k, "Damage": d, "DamageUnit": du,
        "SpeedMoving": round(8 + 6 * (k - 1) / 29, 2),
        "CritChange": round(0.05 + 0.15 * (k - 1) / 29, 3),
        "CritAmount": round(1.5 + 1.0 * (k - 1) / 29, 2),
        "DamageMissRange": 0.2, "DamageCoefficient": 1.08})
write("BulletDataGroup.json", {"BulletsProperties": bullet_rows})

KINDS = {  # kind: base hit points, base coin drop, speed in world units a second
    "Rock": (40, 96, 1.3), "Virus": (30, 80, 1.1), "Trap": (60, 160, 0.9), "Boss": (2000, 1920, 1.2)}
templates = []


def template(pool, kind, step):
    hp, gold, speed = KINDS[kind]
    templates.append({"PoolId": pool, "EnemyId": kind, "GoldDrop": gold, "GoldDropUnit": 0,
                      "Hp": hp, "HpUnit": 0, "SpeedMoving": speed,
                      "HpCoefficient": round(1 + step, 2), "GoldCoefficient": round(1 + step, 2)})


template("Enemy", "Virus", 0)
for i in range(1, 9):
    template(f"Enemy_{i}", "Virus", 0.1 * (i - 1))
for i in range(1, 4):
    template(f"Rock_Enemy_{i}", "Rock", 0.25 * (i - 1))
for i in range(1, 3):
    template(f"Boss_{i}", "Boss", 0.5 * (i - 1))
for i in range(1, 15):
    template(f"TrapEnemy_{i}", "Trap", 0.1 * (i - 1))
write("EnemyData.json", {"EnemyTemplates": templates})

# One enemy kind per wave level: kills of another kind do not count for a wave level.
WAVES = [(1, "Rock", 3), (2, "Virus", 3), (3, "Trap", 4), (4, "Virus", 5), (5, "Boss", 1)]
write("WaveEnemyDataGroup.json", {"WaveEnemyData": [
    {"WaveLevel": level,
     "wave_properties": [{"WaveIndex": 1, "EnemyId": kind, "TotalEnemyAmount": 0,
                          "IsIncreaseEachLevelRound": False}],
     "MaxEnemyOnScreen": on_screen} for level, kind, on_screen in WAVES]})

# ---- shop, equipment, boosts --------------------------------------------------------------
def diamonds(k): return max(2, round(0.8 * k + 0.03 * k * k))


write("ItemDiamondPrices.json", {"_Prices": [{"Level": k, "Price": diamonds(k)} for k in range(1, LV + 1)]})
shop = []
for k in range(1, LV + 1):
    speed = (bullets(k) / fire_rate(k)) / (bullets(LV) / fire_rate(LV))
    shop.append({"Level": k, "Speed": round(0.1 + 0.9 * speed, 3),
                 "Earning": round(0.1 + 0.9 * (k - 1) / 29, 3),
                 "Damage": round(0.1 + 0.9 * math.log(damage(k) / DAMAGE_1) / math.log(damage(LV) / DAMAGE_1), 3)})
write("ItemShopDetail.json", {"_ItemShopProperties": shop})

ABILITIES = [  # ability, percent per level, highest level (0: none), first price, price factor
    ("IncreaseEarnCoins", "increase_earn_coins", 5, 0, 2000, 1.45),
    ("DiscountBuy", "discount_buy", 1, 40, 3000, 1.5),
    ("DiscountUpgradeItems", "discount_upgrade_items", 1, 40, 3000, 1.5),
    ("IncreaseCritAmount", "increase_crit_amount", 5, 0, 2500, 1.45),
    ("IncreaseCritRate", "increase_crit_rate", 5, 40, 2500, 1.5),
    ("IncreaseDamage", "increase_damage", 5, 0, 2000, 1.45)]
write("EquipmentGroupData.json", {"_EquipmentData": [
    {"AbilityId": a, "CurrencyId": "Cash", "UpgradeValue": gain, "Price": first, "PriceUnit": 0,
     "PriceCoefficient": factor, "UpgradeFromLevel": 1, "MaxLevel": top}
    for a, _, gain, top, first, factor in ABILITIES]})
write("EquipmentIconData.json", {"_EquipmentIconProperties": [
    {"Id": a, "Icon": "equipment_icon_" + key} for a, key, *_ in ABILITIES]})
write("EquipmentImage.json", {"_Equipment": [
    {"id": a, "Texture": "equipment_" + key} for a, key, *_ in ABILITIES]})
# The x5-coins reward: while it runs, earnings gain UpgradeValue + 1 times themselves.
write("MultiRewardData.json", {"AbilityId": "MultiRewardCoins", "CurrencyId": "Cash",
                               "UpgradeValue": 3, "Price": 0, "PriceUnit": 0,
                               "PriceCoefficient": 1, "UpgradeFromLevel": 1, "MaxLevel": 0})
write("BoostData.json", {"boost_properties": [
    {"time_jump_id": "OneDay", "icon": "boost_1_day", "price_diamonds": 120},
    {"time_jump_id": "SevenDay", "icon": "boost_7_day", "price_diamonds": 600},
    {"time_jump_id": "FourteenDay", "icon": "boost_14_day", "price_diamonds": 1000},
    {"time_jump_id": "ThirtyDay", "icon": "boost_30_day", "price_diamonds": 1800}]})

# ---- random car odds ----------------------------------------------------------------------
def odds(level, offsets):
    """Weights by distance below the unlocked level; levels below 1 fold into level 1."""
    details = {}
    for below, weight in offsets:
        item = max(1, level - below)
        details[item] = details.get(item, 0) + weight
    return [{"ItemLevel": item, "Percent": w} for item, w in sorted(details.items())]


TOUCH = [(5, 30), (4, 40), (3, 25), (2, 5)]   # bought and free boxes
REWARD = [(4, 25), (3, 40), (2, 30), (1, 5)]  # reward boxes: a little better
write("RandomTouchBox.json", {"_RewardProperties": [{"Level": k, "Details": odds(k, TOUCH)} for k in range(1, LV + 1)]})
write("RandomReward.json", {"_RewardProperties": [{"Level": k, "Details": odds(k, REWARD)} for k in range(1, LV + 1)]})

# ---- offline earnings, bonus currency -----------------------------------------------------
# The share never falls with the hours away, so coming back later never pays less.
write("OfflineData.json", {"_OfflineProperties": [
    {"Min_Time": 0, "Max_time": 1, "PercentProfit": 10},
    {"Min_Time": 1, "Max_time": 3, "PercentProfit": 11},
    {"Min_Time": 3, "Max_time": 6, "PercentProfit": 12},
    {"Min_Time": 6, "Max_time": 12, "PercentProfit": 13},
    {"Min_Time": 12, "Max_time": 24, "PercentProfit": 15}]})
write("CurrencyData.json", {"_BonusProperties": [
    {"BonusId": "FreeCash", "quantity": 60, "Icon": "bonus_cash", "Percents": 45},
    {"BonusId": "X5Cash", "quantity": 300, "Icon": "bonus_cash_video", "Percents": 35},
    {"BonusId": "FreeDiamonds", "quantity": 5, "Icon": "bonus_diamonds", "Percents": 20}]})
write("BonusData.json", {"_BonusProperties": [
    {"BonusId": "X5RewardCoins", "quantity": 120, "Icon": "bonus_x5_coins", "Percents": 40},
    {"BonusId": "RandomBox", "quantity": 1, "Icon": "bonus_box", "Percents": 40},
    {"BonusId": "FreeDiamonds", "quantity": 5, "Icon": "bonus_diamonds", "Percents": 20}]})

# ---- missions -----------------------------------------------------------------------------
# Daily missions renew each UTC day; GetBonus is counted but not listed. Small targets that a
# few minutes of play reach, paid mostly in diamonds.
def mission_steps(targets, rewards):
    return [{"Level": i, "PlayerLevelUnlock": 3, "QuantityTarget": t, "LevelTarget": 0,
             "_MissionReward": rewards(i)} for i, t in enumerate(targets)]


def mission_reward(kind, value, unit=0):
    return {"RewardId": kind, "Value": value, "Unit": unit}


MISSION_KEYS = [("Merge", "merge"), ("GetBonus", "get_bonus"), ("UpgradeItem", "upgrade_item"),
                ("BuyItem", "buy_item"), ("TapOnItem", "tap_item"), ("TapOnBox", "tap_box")]
write("MissionData.json", {
    "DailyQuest": [
        {"_MissionId": "Merge", "_MissionProperties": mission_steps(
            [10, 30, 60], lambda i: [mission_reward("Diamonds", 5 + 5 * i)])},
        {"_MissionId": "TapOnBox", "_MissionProperties": mission_steps(
            [10, 25], lambda i: [mission_reward("Box", 1 + i)])},
        {"_MissionId": "TapOnItem", "_MissionProperties": mission_steps(
            [20, 50], lambda i: [mission_reward("SpeedUp", 30)])},
        {"_MissionId": "BuyItem", "_MissionProperties": mission_steps(
            [1, 3], lambda i: [mission_reward("Diamonds", 10),
                               mission_reward("X5RewardCoins", 60)])},
        {"_MissionId": "UpgradeItem", "_MissionProperties": mission_steps(
            [1, 3], lambda i: [mission_reward("Diamonds", 10 + 10 * i)])}],
    "MissionData": [
        {"_MissionId": "GetBonus", "_MissionProperties": mission_steps(
            [1, 3, 5], lambda i: [mission_reward("Cash", 500 * (i + 1), 1)])}],
    "MissionIcon": [{"Id": m, "Icon": "mission_" + key} for m, key in MISSION_KEYS]})

# ---- icons --------------------------------------------------------------------------------
write("CurrencyImage.json", {"_CurrencyProperties": [
    {"CurrencyId": c, "IconCurrency": "currency_" + c.lower()}
    for c in ["Diamonds", "Coca", "Cash", "Ads", "Lock", "Garage"]]})
write("RewardIcon.json", {"_RewardIconProperties": [
    {"Id": r, "Icon": i} for r, i in [
        ("X5RewardCoins", "reward_x5_coins"), ("Diamonds", "reward_diamonds"),
        ("SpeedUp", "reward_speed_up"), ("Box", "reward_box"), ("Cash", "reward_cash"),
        ("RedPack", "reward_red_pack"), ("WheelDouble", "reward_wheel_double")]]})
write("BoxData.json", {"_BoxProperties": [
    {"BoxId": "RandomBox", "Icon": "box_random"}, {"BoxId": "RewardBox", "Icon": "box_reward"},
    {"BoxId": "ShopBox", "Icon": "box_shop"}, {"BoxId": "RandomGiftBox", "Icon": "box_gift"}]})
write("GameItemsIcon.json", {"_CurrencyProperties": [
    {"index": "Diamonds Icon", "itemIcon": "item_diamonds", "material": ""},
    {"index": "Coin_ui_hud", "itemIcon": "item_coins", "material": ""}]})

# ---- daily login --------------------------------------------------------------------------
def reward(index, icon, kind, name, desc, amount, ability="None"):
    return {"Index": index, "itemIcon": icon, "itemType": kind, "_name": name, "desc": desc,
            "UpEquipment": ability, "buffType": "Box", "amount": amount, "amountunin": 0}


write("DayLoginReward.json", {"_CurrencyProperties": [
    reward(0, "reward_diamonds", "Diamond", "钻石", "钻石×10", 10),
    reward(1, "reward_box", "Car", "战车", "最高级战车×1", 1),
    reward(2, "reward_diamonds", "Diamond", "钻石", "钻石×20", 20),
    reward(3, "equipment_icon_increase_earn_coins", "Upgrade", "金币收益", "金币收益升1级", 1,
           "IncreaseEarnCoins"),
    reward(4, "reward_diamonds", "Diamond", "钻石", "钻石×30", 30),
    reward(5, "reward_box", "Car", "战车", "最高级战车×2", 2),
    reward(6, "reward_diamonds", "Diamond", "钻石", "钻石×50", 50),
    # Paid with day 7 at day 7's amount; an upgrade rises one level whatever the amount.
    reward(7, "equipment_icon_increase_damage", "Upgrade", "伤害加成", "伤害加成升1级", 1,
           "IncreaseDamage")]})

# ---- lucky wheel --------------------------------------------------------------------------
# One row per segment, clockwise from the top; Percent is the weight in the draw. An Upgrade
# prize raises one of the six abilities, drawn when the wheel stops.
def segment(index, icon, kind, name, desc, amount, percent, ability="None", buff="Box"):
    row = reward(index, icon, kind, name, desc, amount, ability)
    row["buffType"] = buff
    row["Percent"] = percent
    return row


write("WheelLuckyData.json", {"_WheelLuckyProperties": [
    segment(0, "reward_diamonds", "Diamond", "钻石", "钻石×5", 5, 24),
    segment(1, "reward_box", "Car", "战车", "最高级战车×1", 1, 16),
    segment(2, "reward_speed_up", "Buff", "加速", "射击加速30秒", 30, 14, buff="SpeedUP"),
    segment(3, "reward_diamonds", "Diamond", "钻石", "钻石×10", 10, 12),
    segment(4, "equipment_icon_increase_damage", "Upgrade", "强化", "随机强化升1级", 1, 8,
            ability="IncreaseDamage"),
    segment(5, "reward_x5_coins", "Buff", "5倍金币", "5倍金币60秒", 60, 12, buff="X5RewardCoins"),
    segment(6, "reward_wheel_turn", "Wheel", "再转一次", "免费次数+1", 1, 10),
    segment(7, "reward_diamonds", "Diamond", "钻石", "钻石×30", 30, 4)]})

# ---- free-drag shooting mode --------------------------------------------------------------
# A short arcade round: the car of level 1 fires six volleys a second from two guns (about 20
# health points a hit), formations come down from the top every 4 s at first and every 1.8 s
# at the end of the ramp, and each pass through the twelve waves makes the enemies 10 % faster
# and 10 points tougher. One hit ends the round, so every shot is slow enough to dodge.
MODE_KINDS = [  # health, speed, shot chance %, shot delay range, score, sprite, size
    (40, 2.0, 0, (0.0, 0.0), 10, "enemy_virus_1", 0.9),     # scout
    (80, 1.6, 60, (1.0, 2.5), 25, "enemy_virus_3", 1.0),    # gunner
    (260, 1.1, 100, (1.5, 3.0), 60, "enemy_rock_2", 1.4),   # heavy
    (20, 3.4, 0, (0.0, 0.0), 15, "enemy_trap_1", 0.8),      # diver
]
MODE_WAVES = [  # formation, kind, count, spacing
    ("Line", 1, 5, 1.2), ("Vee", 1, 5, 1.0), ("Line", 2, 3, 1.8), ("Diagonal", 4, 5, 1.0),
    ("Column", 1, 4, 1.2), ("Vee", 2, 5, 1.1), ("Line", 3, 2, 2.6), ("Diagonal", 1, 6, 0.9),
    ("Line", 2, 4, 1.5), ("Vee", 4, 7, 0.8), ("Column", 3, 3, 1.6), ("Line", 2, 5, 1.2)]
write("ShootingModeData.json", {
    "_Round": [{
        "weaponLevel": 1, "fireRate": 6.0, "bulletSpeed": 16.0, "enemyBulletSpeed": 5.0,
        "minXOffset": 0.5, "maxXOffset": 0.5, "minYOffset": 1.0, "maxYOffset": 6.4,
        "firstWaveDelay": 1.5, "waveInterval": 4.0, "waveIntervalMin": 1.8,
        "waveIntervalStep": 0.2, "speedGrowth": 0.1, "healthGrowth": 10, "maxLiveEnemies": 24}],
    "_EnemyKinds": [
        {"Kind": i + 1, "health": h, "speed": v, "shotChance": c, "shotTimeMin": t[0],
         "shotTimeMax": t[1], "score": sc, "Sprite": sp, "size": sz}
        for i, (h, v, c, t, sc, sp, sz) in enumerate(MODE_KINDS)],
    "_Waves": [{"Wave": i + 1, "Formation": f, "Kind": k, "Count": n, "Spacing": d}
               for i, (f, k, n, d) in enumerate(MODE_WAVES)]})

# ---- report -------------------------------------------------------------------------------
if "--report" in sys.argv:
    print("car level reached after (simulated minutes of attentive play):")
    print("  " + ", ".join(f"{k}: {progress[k]['t'] / 60:.0f}" for k in sorted(progress) if k % 3 == 1 or k == LV))

    def car_level_at(seconds):
        best = 1
        for k, p in progress.items():
            if p["t"] <= seconds:
                best = max(best, k)
        return best

    print("boss of battle level L against four cars of the level the player has by then,")
    print("winning a battle level every 90 s (seconds to break the boss, no upgrades or crits):")
    for level in [1, 5, 10, 20, 30, 50, 75, 100]:
        c = car_level_at((level - 1) * 90)
        hp = KINDS["Boss"][0] * level * 1.1 ** (level - 1)
        dps = 4 * bullets(c) * damage(c) * 2 / fire_rate(c)
        rock = KINDS["Rock"][0] * 0.75 * level / (damage(c) * 2)
        print(f"  L {level:3}: car {c:2}, boss {hp / dps:6.1f} s, hits per rock {rock:5.2f}")
