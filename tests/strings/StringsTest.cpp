#include "strings/StringTable.h"
#include "strings/Strings.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using velmora::Strings;
using velmora::strings::stringTable;

namespace {

struct FixedText {
    QStringView key;
    QStringView text;
};

// Texts that must read exactly so, letter for letter.
constexpr FixedText kFixedTexts[] = {
    {u"appName", u"Вельмора"},
    {u"tagline", u"Трос и провода уже лежат в багажнике у соседа"},
    {u"steps.more", u"Ещё %1$d"},
    {u"vehicle.octane.value", u"АИ-%1$d"},
    {u"map.nearby.both", u"Рядом ждут помощи: %1$d · готовы помочь: %2$d"},
    {u"map.nearby.helpers", u"Рядом готовы помочь: %1$d"},
    {u"map.nearby.requests", u"Рядом ждут помощи: %1$d"},
    {u"presence.stream.desc", u"В этом режиме приложение будет обновлять вашу геопозицию каждые %1$d мин"},
    {u"presence.here.left", u"Осталось %1$s"},
    {u"presence.now", u"Сейчас: %1$s"},
    {u"presence.minutes", u"%1$d мин"},
    {u"presence.stream.status", u"обновление каждые %1$d мин"},
    {u"presence.here.status", u"точка, осталось %1$s"},
    {u"create.rewardHint",
     u"В этом районе за такую помощь обычно предлагают около %1$d ₽"},
    {u"my.state.responses", u"Откликнулись: %1$d"},
    {u"my.expiresAt", u"Ищем до %1$s"},
    {u"my.helpedCount", u"помог: %1$d"},
    {u"helper.distance", u"%1$s · %2$s"},
    {u"profile.stats", u"Помог %1$d раз · рейтинг %2$s"},
    {u"pro.connected", u"Вы подключены как профессионал: %1$s. Заявки клиентов рядом придут во «Входящие»"},
    {u"common.rub", u"%1$d ₽"},
    {u"common.version", u"Версия %1$s"},
    {u"my.state.draft", u"Черновик"},
    {u"my.state.open", u"Ищем помощника"},
    {u"my.state.chosen", u"Помощник едет"},
    {u"my.state.chosen.helper", u"Вы едете"},
    {u"my.state.confirmed", u"Встреча подтверждена"},
    {u"my.state.done", u"Закрыта"},
    {u"my.state.solved_remotely", u"Решено без выезда"},
    {u"my.state.expired", u"Никто не откликнулся"},
    {u"my.state.cancelled", u"Отменена"},
    {u"create.urgency.low", u"Не срочно"},
    {u"create.urgency.medium", u"Средняя срочность"},
    {u"create.urgency.high", u"Срочно"},
    {u"equipment.group.tow", u"Буксировка"},
    {u"equipment.group.power", u"Аккумулятор и запуск"},
    {u"equipment.group.tire", u"Колёса"},
    {u"equipment.group.fuel", u"Топливо"},
    {u"equipment.group.fluids", u"Жидкости"},
    {u"equipment.group.safety", u"Безопасность"},
    {u"equipment.group.tools", u"Инструменты"},
    {u"equipment.group.other", u"Прочее"},
    {u"vehicle.type.car", u"Легковой"},
    {u"vehicle.type.moto", u"Мотоцикл / скутер"},
    {u"vehicle.type.truck", u"Грузовик / фургон"},
    {u"vehicle.drive.fwd", u"Передний"},
    {u"vehicle.drive.rwd", u"Задний"},
    {u"vehicle.drive.awd", u"Полный"},
    {u"vehicle.fuel.petrol", u"Бензин"},
    {u"vehicle.fuel.diesel", u"Дизель"},
    {u"vehicle.fuel.electric", u"Электро"},
    {u"vehicle.fuel.hybrid", u"Гибрид"},
    {u"vehicle.gearbox.manual", u"Механика"},
    {u"vehicle.gearbox.auto", u"Автомат"},
    {u"vehicle.gearbox.robot", u"Робот"},
    {u"vehicle.gearbox.cvt", u"Вариатор"},
    {u"map.layer.fuel", u"АЗС"},
    {u"map.layer.tyres", u"Шиномонтаж"},
    {u"map.layer.car_repair", u"Автосервис"},
    {u"my.cancel.self", u"Решил сам"},
    {u"my.cancel.outside", u"Помогли мимо системы"},
    {u"my.cancel.changed", u"Передумал"},
    {u"my.cancel.other", u"Другое"},
    {u"pro.kind.tow", u"Эвакуатор"},
    {u"pro.kind.tire", u"Шиномонтаж"},
    {u"pro.kind.electric", u"Автоэлектрик"},
    {u"pro.kind.fuel", u"Доставка топлива"},
    {u"pro.kind.other", u"Другое"},
    {u"common.retry", u"Повторить"},
    {u"common.loading", u"Загрузка…"},
    {u"common.offline", u"Нет сети. Проверьте соединение"},
    {u"common.back", u"Назад"},
    {u"common.ok", u"Ок"},
    {u"common.cancel", u"Отмена"},
    {u"common.free", u"бесплатно"},
    {u"notify.dispatch", u"🆘 Рядом нужна помощь. Откройте заявку"},
    {u"notify.responseNew", u"🙋 На вашу заявку откликнулись"},
    {u"notify.chosen", u"✅ Вас выбрали. Откройте заявку: там точка и контакты"},
    {u"notify.message", u"💬 Новое сообщение по заявке"},
    {u"login.error", u"Не удалось войти. Попробуйте ещё раз"},
    {u"create.aiUnavailable", u"Разбор недоступен — выберите тип проблемы вручную"},
    {u"create.offtopic", u"Похоже, это не про поломку на дороге. Опишите, что случилось с автомобилем"},
    {u"create.vehicleRequired", u"Укажите автомобиль — по нему вас узнают на обочине"},
    {u"create.confidence.low", u"Тип мог определиться неточно — проверьте его"},
    {u"pick.gpsFailed", u"GPS не ответил — укажите точку вручную"},
    {u"map.locationDenied", u"Без геолокации мы не увидим, где вы. Разрешите доступ в настройках"},
    {u"vehicle.plate.invalid", u"Госномер в формате А123ВС777; буквы только А В Е К М Н О Р С Т У Х"},
    {u"vehicle.plate.otherInvalid", u"Номер: от 4 до 12 букв и цифр"},
    {u"pro.required", u"Заполните название, вид работ, телефон и точку базы"},
    {u"talk.closed", u"Переписка закрыта — только чтение"},
    {u"login.consent", u"Соглашаюсь на обработку персональных данных и геолокации"},
    {u"onb.presence.hint", u"Домашняя точка показывается другим огрублённо — как область 400 м"},
    {u"presence.stream.warning", u"Интервал 1 минута быстро сажает батарею"},
    {u"pick.hint", u"GPS в России может ошибаться — передвиньте карту так, чтобы маркер встал на нужное место"},
    {u"profile.phoneHint", u"Показывается только выбранному помощнику или пострадавшему"},
    {u"my.meetCodeHint", u"Назовите этот код помощнику на месте"},
    {u"my.call112", u"Позвонить 112"},
    {u"my.noResponses.final",
     u"Помощники рядом пока не откликнулись — продолжаем искать. Ниже профессионалы, при угрозе жизни — 112"},
    {u"helper.unverified", u"Непроверенная заявка: новый аккаунт или необычная сумма. Будьте внимательны"},
    {u"vehicles.delete.confirm", u"Удалить эту машину вместе с её оборудованием?"},
    {u"talk.report.confirm",
     u"Пожаловаться на собеседника? Переписка закроется для обоих, жалобу увидит администратор"},
    {u"my.cancel.confirm", u"Отменить заявку? Помощники перестанут её видеть"},
    {u"helper.cancelTrip.confirm", u"Отказаться от выезда? Заявка вернётся в поиск помощника"},
    {u"my.unchoose.confirm", u"Снять выбор? Помощник больше не увидит точку и контакты, заявка снова уйдёт в поиск"},
    {u"profile.delete.confirm",
     u"Аккаунт, история положения и контакты будут удалены. Закрытые заявки останутся обезличенными"},
    {u"talk.quick.helper", u"Выехал|Буду через 5 минут|Я на месте|Вижу вас"},
    {u"talk.quick.requester", u"Жду вас|Стою у машины|Вижу вас|Не вижу вас — где вы?"},
};

// The keys whose texts carry placeholders; every other text is read whole.
const QSet<QString> kFormattedKeys = {
    u"steps.more"_s,
    u"vehicle.octane.value"_s,
    u"review.star"_s,
    u"map.nearby.both"_s,
    u"map.nearby.helpers"_s,
    u"map.nearby.requests"_s,
    u"presence.stream.desc"_s,
    u"presence.here.left"_s,
    u"presence.now"_s,
    u"presence.minutes"_s,
    u"presence.stream.status"_s,
    u"presence.here.status"_s,
    u"create.rewardHint"_s,
    u"my.state.responses"_s,
    u"my.expiresAt"_s,
    u"my.helpedCount"_s,
    u"helper.distance"_s,
    u"profile.stats"_s,
    u"pro.connected"_s,
    u"common.rub"_s,
    u"common.version"_s,
    u"create.rewardTooLarge"_s,
};

// A second row under a key would never be read. Whether the table holds every key the code asks
// for is KeyUses' check.
TEST(StringTable, HoldsEachKeyOnce) {
    QSet<QString> unique;
    for (const auto& entry : stringTable())
        unique.insert(entry.key.toString());
    EXPECT_EQ(unique.size(), qsizetype(stringTable().size()));
}

TEST(StringTable, FixedTextsReadWordForWord) {
    for (const auto& fixed : kFixedTexts)
        EXPECT_EQ(Strings::get(fixed.key.toString()), fixed.text) << fixed.key.toString().toStdString();
}

TEST(StringTable, TextsFollowTheTableConventions) {
    for (const auto& entry : stringTable()) {
        const QString key = entry.key.toString();
        const QString text = entry.text.toString();
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_EQ(text, text.trimmed());
        EXPECT_FALSE(text.endsWith(u'.'));
        EXPECT_EQ(text.contains(u'%'), kFormattedKeys.contains(key));
    }
}

TEST(Strings, MissingKeyReadsAsTheKeyItself) {
    for (const QString& key : {u"no.such.key"_s, u""_s, u"equipment.group.winch"_s, u"APPNAME"_s})
        EXPECT_EQ(Strings::get(key), key);
}

TEST(Strings, QuickRepliesSplitIntoFourItems) {
    const QStringList replies = Strings::get(u"talk.quick.helper"_s).split(u'|');
    ASSERT_EQ(replies.size(), 4);
    EXPECT_EQ(replies[1], u"Буду через 5 минут");
}

struct FormatCase {
    const char* name;
    QString actual;
    QString expected;
};

TEST(Strings, FormatFillsPlaceholdersInOrder) {
    const FormatCase cases[] = {
        {"whole number", Strings::format(u"common.rub"_s, 500), u"500 ₽"_s},
        {"negative number", Strings::format(u"common.rub"_s, -5), u"-5 ₽"_s},
        {"64-bit number", Strings::format(u"common.rub"_s, qint64(1) << 40), u"1099511627776 ₽"_s},
        {"unsigned number", Strings::format(u"common.rub"_s, 7u), u"7 ₽"_s},
        {"two strings", Strings::format(u"helper.distance"_s, u"1,5 км"_s, "~7 мин"), u"1,5 км · ~7 мин"_s},
        {"number and string", Strings::format(u"profile.stats"_s, 12, u"4.8"_s), u"Помог 12 раз · рейтинг 4.8"_s},
        {"no arguments", Strings::format(u"steps.more"_s), u"Ещё %1$d"_s},
        {"too few arguments", Strings::format(u"map.nearby.both"_s, 3),
         u"Рядом ждут помощи: 3 · готовы помочь: %2$d"_s},
        {"surplus arguments", Strings::format(u"my.state.responses"_s, 2, 9), u"Откликнулись: 2"_s},
        {"string into %d", Strings::format(u"steps.more"_s, u"два"_s), u"Ещё два"_s},
        {"missing key", Strings::format(u"no.such.key"_s, 1, u"x"_s), u"no.such.key"_s},
        {"argument holding a placeholder", Strings::format(u"helper.distance"_s, u"%2$s"_s, u"x"_s), u"%2$s · x"_s},
        {"argument holding its own placeholder", Strings::format(u"presence.now"_s, u"%1$s"_s), u"Сейчас: %1$s"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(Strings, ConcurrentFirstUseSeesOneCompleteTable) {
    std::vector<QString> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] {
            for (const auto& entry : stringTable())
                slot += Strings::get(entry.key.toString());
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& text : seen)
        EXPECT_EQ(text, seen.front());
    EXPECT_TRUE(seen.front().contains(u"Вельмора"));
}

}  // namespace
