import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// Nobody from the community is coming: the pros nearby and the next steps.
QtObject {
    function setUp() {
        const r = Samples.open()
        r.prosCalled = true
        r.responses = [Samples.response(101, "Пётр Смирнов", "withdrawn")]
        r.pros = [
            {id: 1, name: "Автопомощь 24", kind: "эвакуатор", phone: "+7 495 111-22-33", distanceM: 3200,
             lat: 55.760, lon: 37.620, connected: true},
            {id: 2, name: "Шиномонтаж на Садовой", kind: "шиномонтаж", phone: "+7 495 444-55-66"}]
        Samples.serve(fixture, r)
    }

    property string scrolledTo: "myPros"

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
