.pragma library

// The user and history the profile fixtures start from; each fixture changes what it is about.

function user(changes) {
    const me = {
        id: 7,
        displayName: "Ирина Соколова",
        phone: "+7 921 555-12-34",
        equipment: ["jump_cables"],
        readiness: ["tow"],
        presence: { mode: "off", home: { lat: 59.93428, lon: 30.33510 } },
        stats: { helpedCount: 14, rating: 4.75, reviewsCount: 9 },
        links: { hasTelegram: true, tgReachable: false, hasVk: true, vkReachable: false },
        consentGiven: true
    }
    return JSON.stringify(Object.assign(me, changes || {}))
}

function request(id, state, title) {
    const r = {
        id: id, state: state, wave: 1, point: { lat: 59.9, lon: 30.3 }, pointIsExact: true,
        description: "", aiCard: { equipmentNeeded: [] },
        vehicle: { make: "Lada", model: "Vesta", color: "white", plate: "А123ВС78" },
        requesterName: "Пётр", createdAt: "2026-12-01T10:00:00Z"
    }
    if (title)
        r.aiCard.title = title
    return r
}

function history() {
    return JSON.stringify([
        { role: "requester", request: request(41, "done", "Сел аккумулятор, нужен прикуриватель") },
        { role: "helper", request: request(38, "cancelled", "Пробито колесо на КАД, нет запаски") },
        { role: "helper", request: request(35, "open", null) }
    ])
}

// An expiry `seconds` from now, as the service writes it.
function expiryIn(seconds) {
    return new Date(Date.now() + seconds * 1000).toISOString()
}
