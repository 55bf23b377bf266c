/*
 * Holds the static make-to-models table and hands it out as a read-only view. A row is a pair of
 * string views over UTF-16 literals, so building the table allocates nothing and splits nothing. A
 * reader takes the span from vehicleModelTable(), picks a row and cuts its models text at each "|"
 * to get the names. Adjacent literals in a row are joined with nothing between them, so a
 * continued piece begins with "|": u"a|b" u"|c" gives three names, while u"a|b" u"c" would give
 * "a" and "bc". The order of rows, and of names in a row, reaches the caller unchanged.
 */
#include "geo/VehicleModelTable.h"

namespace velmora::geo {

namespace {

// Model names of each make joined with "|": kept as literals so that the table costs nothing until
// the first model lookup splits it.
constexpr MakeModels kTable[] = {
    {u"Lada",
     u"Granta|Vesta|Largus|Niva Legend|Niva Travel|XRAY|Priora|Kalina|Iskra|Aura|4x4|2107|2110|2114|Azimut"
     u"|Ellada|Vesta SW|X Cross 5"},
    {u"ВАЗ",
     u"2101|2102|2103|2104|2105|2106|2107|2108|2109|21099|2110|2111|2112|2113|2114|2115|2121 Нива|2131 Нива"
     u"|21213|21214|1111 Ока|2120 Надежда|2170 Приора|1117 Калина|1118 Калина|1119 Калина|2190 Гранта"},
    {u"Kia",
     u"Rio|Rio X|Ceed|Ceed SW|ProCeed|Cerato|Optima|K5|K8|K9|Sportage|Sorento|Soul|Seltos|Mohave|Carnival"
     u"|Stinger|Picanto|Venga|Carens|Stonic|Niro|EV6|EV9|Quoris|Opirus|Magentis|Spectra|Shuma|Sephia|Clarus"
     u"|Avella|Sedona|Pride|Retona|Telluride|Forte"},
    {u"Hyundai",
     u"Solaris|Creta|Tucson|Santa Fe|Elantra|Sonata|i30|i40|i20|i10|ix35|ix55|Accent|Getz|Matrix|Grandeur"
     u"|Genesis|Equus|Palisade|Staria|H-1|Starex|Porter|Terracan|Galloper|Trajet|Tiburon|Coupe|Veloster|Kona"
     u"|Venue|Bayon|Ioniq|Ioniq 5|Ioniq 6|Nexo|Santa Cruz|Verna|Avante|Lantra|Pony|Stellar|Scoupe|Atos|Click"
     u"|Azera|Veracruz"},
    {u"Toyota",
     u"Camry|Corolla|RAV4|Land Cruiser|Land Cruiser Prado|Highlander|Hilux|Fortuner|C-HR|Yaris|Auris|Avensis"
     u"|Prius|Mark II|Mark X|Crown|Chaser|Cresta|Vitz|Funcargo|Ist|Ractis|Sienta|Wish|Ipsum|Noah|Voxy|Estima"
     u"|Alphard|Vellfire|Harrier|Kluger|Venza|Sequoia|Tundra|Tacoma|4Runner|FJ Cruiser|Hiace|Town Ace"
     u"|Lite Ace|Caldina|Carina|Corona|Celica|Supra|GT86|Premio|Allion|Corsa|Tercel|Starlet|Sprinter|Vista"
     u"|Windom|Aristo|Progres|Brevis|Verso|Belta|Passo|bB|Probox|Succeed"},
    {u"Haval",
     u"H2|H3|H4|H5|H6|H6 Coupe|H8|H9|F5|F7|F7x|Jolion|Dargo|Dargo X|M6|Big Dog|Shenshou|Xiaolong"
     u"|Xiaolong Max|Chulian|Raptor|Menglong|H2s|Cool Dog"},
    {u"Chery",
     u"Tiggo|Tiggo 2|Tiggo 3|Tiggo 4|Tiggo 4 Pro|Tiggo 5|Tiggo 5x|Tiggo 7|Tiggo 7 Pro|Tiggo 7 Pro Max"
     u"|Tiggo 8|Tiggo 8 Pro|Tiggo 8 Pro Max|Tiggo 9|Arrizo 3|Arrizo 5|Arrizo 6|Arrizo 7|Arrizo 8|Amulet"
     u"|Bonus|Bonus 3|Very|Fora|Kimo|QQ|QQ6|IndiS|M11|CrossEastar|Eastar|Sweet|Oriental Son|Cowin|E5|eQ"
     u"|Fulwin|Tiggo 3x|Arrizo GX"},
    {u"Geely",
     u"Coolray|Atlas|Atlas Pro|Tugella|Monjaro|Okavango|Emgrand|Emgrand EC7|Emgrand X7|Emgrand GT|Emgrand 7"
     u"|MK|MK Cross|Otaka|CK|Vision|LC|GC6|GC9|GS|GX7|SC7|Boyue|Binyue|Xingyue|Xingyue L|Xingrui|Preface"
     u"|Geometry A|Geometry C|Icon|Jiaji|Haoyue|Borui|Dihao|Binrui|Galaxy L6|Galaxy L7|Galaxy E8|Panda"},
    {u"Volkswagen",
     u"Polo|Golf|Jetta|Passat|Passat CC|Arteon|Tiguan|Touareg|Teramont|Atlas|Taos|T-Roc|T-Cross|Touran"
     u"|Sharan|Caddy|Transporter|Multivan|Caravelle|California|Crafter|Amarok|Beetle|New Beetle|Scirocco"
     u"|Corrado|Bora|Vento|Lupo|Fox|Up|Phaeton|Eos|Golf Plus|Golf Sportsvan|Polo Sedan|ID.3|ID.4|ID.5|ID.6"
     u"|ID.Buzz|Tharu|Lavida|Sagitar|Magotan|Santana|Gol|Virtus|Nivus|Tayron|Talagon|Viloran|Taigo|LT|Käfer"
     u"|Karmann Ghia"},
    {u"Skoda",
     u"Octavia|Superb|Rapid|Fabia|Kodiaq|Karoq|Kamiq|Yeti|Roomster|Scala|Enyaq|Felicia|Favorit|Forman|Citigo"
     u"|Kushaq|Slavia|Elroq|Octavia Scout|120|Praktik"},
    {u"Renault",
     u"Logan|Sandero|Sandero Stepway|Duster|Arkana|Kaptur|Captur|Megane|Fluence|Laguna|Clio|Symbol|Scenic"
     u"|Grand Scenic|Espace|Koleos|Kangoo|Trafic|Master|Safrane|Latitude|Talisman|Vel Satis|Twingo|Modus"
     u"|Kadjar|Austral|Rafale|Zoe|Twizy|Dokker|Lodgy|Alaskan|Express|19|21|25|5|4|9|11|12|18|20|30|Avantime"
     u"|Wind|Kwid|Triber|Kiger|Oroch|Megane E-Tech|Scenic E-Tech|Symbioz|Fuego|Estafette|Dauphine|Floride"
     u"|Caravelle|Logan MCV|Sandero RS|Frégate"},
    {u"Nissan",
     u"Almera|Almera Classic|Teana|X-Trail|Qashqai|Qashqai+2|Juke|Murano|Pathfinder|Patrol|Terrano|Navara"
     u"|Note|Micra|Tiida|Sentra|Primera|Maxima|Sunny|Bluebird|Bluebird Sylphy|Laurel|Cedric|Gloria|Skyline"
     u"|Fuga|Cima|President|Stagea|Avenir|Wingroad|AD|Cube|March|Serena|Elgrand|Presage|Liberty|Prairie"
     u"|Largo|Vanette|Caravan|NV200|NV350|Atlas|Cabstar|Safari|Mistral|Terrano II|Pulsar|Lucino|Presea"
     u"|Rasheen|Expert|Tino|Leaf|Ariya|Kicks|Rogue|Frontier|Titan|Armada|Xterra|Altima|Versa|350Z|370Z|GT-R"
     u"|Silvia|180SX|200SX|300ZX|Cefiro|Stanza|Quest|Moco|Dayz|Roox|Otti|Kix|Clipper"},
    {u"Mitsubishi",
     u"Lancer|Lancer Evolution|Outlander|Pajero|Pajero Sport|Pajero Mini|Pajero iO|Pajero Pinin|ASX|Eclipse"
     u"|Eclipse Cross|L200|Galant|Carisma|Colt|Space Star|Space Wagon|Space Runner|Space Gear|Delica|Grandis"
     u"|Chariot|RVR|Airtrek|Diamante|Sigma|Montero|Montero Sport|Challenger|i-MiEV|Mirage|Dion|Legnum|Libero"
     u"|Lancer Cedia|Galant Fortis"},
    {u"Mazda",
     u"2|3|5|6|323|626|929|121|CX-3|CX-30|CX-4|CX-5|CX-50|CX-60|CX-7|CX-8|CX-9|CX-90|MX-3|MX-5|MX-6|MX-30"
     u"|RX-7|RX-8|Tribute|BT-50|Bongo|MPV|Premacy|Demio|Familia|Capella|Millenia|Atenza|Axela|Verisa"},
    {u"Ford",
     u"Focus|Fiesta|Mondeo|Fusion|Kuga|EcoSport|Explorer|Escape|Expedition|Edge|Ranger|F-150|F-250|Transit"
     u"|Transit Connect|Tourneo Connect|Tourneo Custom|Transit Custom|Galaxy|S-Max|C-Max|B-Max|Grand C-Max"
     u"|Puma|Ka|Sierra|Scorpio|Escort|Orion|Granada|Taunus|Capri|Cougar|Probe|Mustang|Mustang Mach-E"
     u"|Thunderbird|Crown Victoria|Taurus|Five Hundred|Freestyle|Flex|Excursion|Bronco|Bronco Sport|Maverick"
     u"|Territory|Everest|Windstar|Freestar|Aerostar|Contour|Sportka|Streetka|Courier|Consul|Zephyr|GT|Evos"
     u"|Equator"},
    {u"Chevrolet",
     u"Aveo|Lacetti|Cruze|Cobalt|Spark|Niva|Captiva|Orlando|Tahoe|Suburban|Trailblazer|Trax|Tracker|Equinox"
     u"|Traverse|Malibu|Impala|Camaro|Corvette|Epica|Evanda|Rezzo|Lanos|Nexia|Matiz|Blazer|Silverado"
     u"|Colorado|Express|Astro|Lumina|Cavalier|Beretta|Caprice|Monte Carlo|Tacuma|Volt|Bolt|HHR|Avalanche"
     u"|S-10|Tavera|Sail|Onix|Monza|Damas|Labo|Gentra|Kalos|Uplander|Venture|Celta|Prisma"},
    {u"Mercedes-Benz",
     u"A-Class|B-Class|C-Class|E-Class|S-Class|CLA|CLS|CLK|SL|SLK|SLC|G-Class|GL|GLA|GLB|GLC|GLE|GLK|GLS"
     u"|M-Class|R-Class|V-Class|Vito|Viano|Sprinter|Citan|X-Class|Vaneo|AMG GT|SLR McLaren|SLS AMG|EQA|EQB"
     u"|EQC|EQE|EQS|EQV|190|W123|W124|Maybach S-Class|T-Class|MB100|Unimog|Actros|Atego|Axor|Arocs|Econic"
     u"|Zetros"},
    {u"BMW",
     u"1 Series|2 Series|2 Series Active Tourer|2 Series Gran Coupe|3 Series|3 Series GT|4 Series|5 Series"
     u"|5 Series GT|6 Series|6 Series GT|7 Series|8 Series|X1|X2|X3|X4|X5|X6|X7|XM|Z1|Z3|Z4|Z8|i3|i4|i5|i7"
     u"|i8|iX|iX1|iX3|M2|M3|M4|M5|M6|M8|X3 M|X5 M|X6 M"},
    {u"Audi",
     u"A1|A2|A3|A4|A4 allroad|A5|A6|A6 allroad|A7|A8|Q2|Q3|Q3 Sportback|Q4 e-tron|Q5|Q5 Sportback|Q7|Q8"
     u"|Q8 e-tron|e-tron|e-tron GT|TT|R8|S3|S4|S5|S6|S7|S8|RS3|RS4|RS5|RS6|RS7|RS Q8|SQ5|SQ7|SQ8|80|90|100"
     u"|200"},
    {u"Lexus", u"ES|GS|IS|LS|LC|RC|RX|NX|UX|LX|GX|LM|LBX|RZ|CT|HS|SC|LFA"},
    {u"Honda",
     u"Civic|Accord|CR-V|HR-V|Pilot|Jazz|Fit|City|Insight|Odyssey|Stepwgn|Stream|Elysion|Freed|Shuttle"
     u"|Airwave|Partner|Mobilio|Edix|FR-V|Crossroad|Element|Ridgeline|Passport|Legend|Inspire|Saber|Ascot"
     u"|Rafaga|Torneo|Integra|Prelude|S2000|NSX|CR-Z|CR-X|Concerto|Domani|Orthia|Avancier|Lagreat|Capa|Logo"
     u"|Life|N-Box|N-WGN|N-One|Zest|Vamos|Acty|That's|Beat|S660|Vezel|Grace|e"},
    {u"Subaru",
     u"Impreza|Impreza WRX|WRX STI|Legacy|Outback|Forester|XV|Crosstrek|Tribeca|Levorg|BRZ|Solterra|Ascent"
     u"|Exiga|Traviso|Baja|SVX|Alcyone|Leone|Justy|Pleo|Stella|R2"},
    {u"Suzuki",
     u"Vitara|Grand Vitara|Escudo|Jimny|SX4|Swift|Liana|Baleno|Ignis|Splash|Alto|Wagon R|Every|Carry|Hustler"
     u"|Solio|Kizashi|Cultus|Aerio|XL7|Samurai|Sidekick|S-Cross|Across|Swace|Celerio|Ertiga|Cappuccino"
     u"|Spacia|Lapin|Palette|MR Wagon"},
    {u"Opel",
     u"Astra|Corsa|Vectra|Zafira|Insignia|Meriva|Mokka|Antara|Frontera|Omega|Kadett|Ascona|Rekord|Senator"
     u"|Monterey|Sintra|Signum|Tigra|Combo|Vivaro|Movano|Agila|Adam|Karl|Cascada|GT|Calibra|Manta|Crossland"
     u"|Grandland|Speedster|Ampera|Rocks-e|Kapitän"},
    {u"Peugeot",
     u"107|108|2008|205|206|207|208|3008|301|306|307|308|309|405|406|407|408|4007|4008|5008|505|508|605|607"
     u"|806|807|1007|106|104|204|304|404|504|604|Partner|Rifter|Expert|Traveller|Boxer|Bipper|RCZ|iOn|J5"
     u"|Landtrek"},
    {u"Citroen",
     u"C1|C2|C3|C3 Aircross|C3 Picasso|C4|C4 Aircross|C4 Picasso|C4 Grand Picasso|C4 Cactus|C5|C5 Aircross"
     u"|C5 X|C6|C8|C-Elysée|C-Crosser|C-Zero|Berlingo|Jumpy|Jumper|SpaceTourer|Xsara|Xsara Picasso|Saxo|ZX"
     u"|Xantia|XM|BX|AX|CX|GS|DS|2CV|Visa|Dyane|Méhari|Evasion|Nemo|DS3"},
    {u"Daewoo", u"Matiz|Nexia|Lanos|Gentra|Espero|Nubira|Leganza|Tico"},
    {u"УАЗ", u"Патриот|Хантер|Буханка|Пикап|Профи|Карго|469|452|3151|3153|3303|3909"},
    {u"ГАЗ",
     u"Газель|Газель Next|Газель Бизнес|Газель NN|Газель City|Газель e-Next|Соболь|Соболь Бизнес|Соболь NN"
     u"|Садко|Садко Next|ГАЗон Next|Валдай|3302|2705|2752|3221|2217 Баргузин|3307|3309|3308 Садко"
     u"|3310 Валдай|53|52|51|66|69|67|М-1|М-20 Победа|21 Волга|22 Волга|24 Волга|24-10 Волга|3102 Волга"
     u"|31029 Волга|3110 Волга|31105 Волга|3111 Волга|Volga Siber|12 ЗИМ|13 Чайка|14 Чайка|Тигр|АА|ММ|А|64"
     u"|63|4301|3105 Волга"},
    {u"Москвич",
     u"400|401|402|403|407|408|412|2138|2140|2141|2715|2335|Алеко|Святогор|Князь Владимир|Юрий Долгорукий|3"
     u"|6"},
    {u"ЗАЗ", u"965|966|968|968М|1102 Таврия|1103 Славута|1105 Дана|Sens|Chance|Vida"},
    {u"ИЖ", u"412|2125 Комби|2126 Ода|21261 Фабула|2715|2717"},
    {u"Exeed", u"TX|TXL|LX|VX|RX|Yaoguang"},
    {u"Omoda", u"C5|S5|C7|E5|C9"},
    {u"Jaecoo", u"J7|J8|J5|J6"},
    {u"Jetour", u"X70|X70 Plus|X90|X90 Plus|Dashing|T2"},
    {u"Tank", u"300|400|500|700"},
    {u"Changan", u"CS35 Plus|CS55 Plus|CS75|CS75 Plus|CS85|CS95|UNI-K|UNI-T|UNI-V|Eado|Alsvin|Hunter"},
    {u"JAC", u"S3|S5|S7|J7|JS4|JS6|T6|T8"},
    {u"Belgee", u"X50|X70|S50"},
    {u"Tenet", u"T4|T7|T8"},
    {u"Solaris", u"HS|KRS|KRX"},
    {u"Kaiyi", u"E5|X3|X3 Pro|X7 Kunlun"},
    {u"Livan", u"X3 Pro|X6 Pro|S6 Pro|7"},
    {u"Great Wall", u"Hover|Hover H3|Hover H5|Wingle|Safe|Deer|Poer|Florid|Cowry"},
    {u"BYD",
     u"F0|F3|G3|G6|L3|S6|Tang|Han|Song|Song Plus|Song Pro|Qin|Qin Plus|Yuan|Yuan Plus|Atto 3|Dolphin|Seal"
     u"|Seagull|Destroyer 05|Frigate 07|e2|Sealion 07"},
    {u"Zeekr", u"001|007|009|X|7X"},
    {u"Li Auto", u"One|L6|L7|L8|L9|Mega|i8"},
    {u"Voyah", u"Free|Dream|Passion|Courage"},
    {u"Evolute", u"i-Pro|i-Joy|i-Sky|i-Space"},
    {u"Hongqi", u"H5|H6|H7|H9|HS3|HS5|HS7|HQ9|E-HS3|E-HS9|E-QM5|EH7|EHS7|L5|CA72|CA770"},
    {u"GAC", u"GS3|GS4|GS8|GN8|M8|Empow"},
    {u"Dongfeng",
     u"AX4|AX7|580|H30 Cross|S30|A30|Rich|Shine|Shine Max|Mage|Huge|ix5|ix7|T5 EVO|Joyear|Succe|370"
     u"|Aeolus E70"},
    {u"FAW",
     u"Besturn B30|Besturn B50|Besturn B70|Besturn B90|Besturn X40|Besturn X80|Bestune T33|Bestune T55"
     u"|Bestune T77|Bestune T99|Bestune B70S|Bestune NAT|Bestune M9|Oley|V2|V5|Vita|Xiali N3|Xiali N5"
     u"|Xiali N7|Xiali A+|Junpai D60|Senia R7|Sirius S80|Jiefang J6|Jiefang J7|Jiefang JH6|Jiefang Tiger"},
    {u"Knewstar", u"001"},
    {u"Datsun", u"on-DO|mi-DO"},
    {u"Ravon", u"R2|R3 Nexia|R4|Gentra"},
    {u"ТагАЗ", u"Tager|Road Partner|C10|C190|Aquila"},
    {u"SsangYong",
     u"Actyon|Actyon Sports|Kyron|Rexton|Rodius|Musso|Korando|Korando Sports|Tivoli|XLV|Chairman|Istana"
     u"|Stavic|Torres"},
    {u"Infiniti", u"FX|EX|G|M|JX|Q30|Q45|Q50|Q60|Q70|QX4|QX50|QX56|QX60|QX70|QX80"},
    {u"Volvo",
     u"240|244|245|340|360|440|460|480|740|760|780|850|940|960|S40|S60|S70|S80|S90|V40|V50|V60|V70|V90|XC40"
     u"|XC60|XC70|XC90|C30|C70|EX30|EX90|EC40|EM90|140|164|P1800|Amazon|66|343"},
    {u"Land Rover",
     u"Defender|Discovery|Discovery Sport|Freelander|Range Rover|Range Rover Sport|Range Rover Evoque"
     u"|Range Rover Velar"},
    {u"Jeep",
     u"Grand Cherokee|Cherokee|Compass|Wrangler|Renegade|Commander|Liberty|Patriot|Gladiator|Wagoneer"
     u"|Grand Wagoneer|Avenger|CJ|Comanche"},
    {u"Porsche", u"911|718 Boxster|718 Cayman|Cayenne|Macan|Panamera|Taycan|918 Spyder|Carrera GT|944|928"},
    {u"Mini", u"One|Cooper|Cooper S|Clubman|Countryman|Paceman|Coupe|Roadster|Cabrio|Aceman"},
    {u"Tesla", u"Model S|Model 3|Model X|Model Y|Cybertruck|Roadster|Semi|Cybercab"},
    {u"Genesis",
     u"G70|G70 Shooting Brake|G80|G80 Sport|Electrified G80|G90|G90 L|EQ900|GV60|GV70|Electrified GV70|GV80"
     u"|GV80 Coupe|GV60 Magma"},
    {u"КАМАЗ", u"5320|5511|43118|65115|5490|54901|6520|4308"},
    {u"МАЗ", u"5336|5440|6430|5551|4371"},
    {u"ПАЗ", u"3205|4234|Вектор Next"},
    {u"Scania", u"R|G|P|S|L|Citywide|Touring|Interlink"},
    {u"MAN", u"TGX|TGS|TGM|TGL"},
    {u"DAF", u"XF|CF|LF|XG"},
    {u"Iveco", u"Daily|Stralis|Eurocargo|S-Way"},
    {u"Fiat",
     u"500|500L|500X|500e|600|Panda|Punto|Grande Punto|Punto Evo|Bravo|Brava|Stilo|Tipo|Uno|Palio|Albea"
     u"|Siena|Linea|Doblò|Ducato|Fiorino|Qubo|Scudo|Talento|Fullback|Strada|Toro|Mobi|Argo|Cronos|Multipla"
     u"|Ulysse|Idea|Sedici|Croma|Marea|Tempra|Regata|Ritmo|Coupe|Barchetta|Seicento|Cinquecento|126|127|128"
     u"|124 Spider|131|132|130"},
    {u"Chrysler",
     u"300|300C|300M|Pacifica|Voyager|Grand Voyager|Town & Country|Sebring|PT Cruiser|Crossfire|Concorde|LHS"
     u"|Neon|Cirrus|Stratus|Aspen|Imperial|New Yorker|Fifth Avenue|LeBaron|Saratoga|Vision|Intrepid|Cordoba"
     u"|Newport|Windsor|Valiant|Daytona|Prowler"},
    {u"Dodge",
     u"Caliber|Challenger|Charger|Durango|Journey|Nitro|Dakota|Ram|Caravan|Grand Caravan|Avenger|Stratus"
     u"|Neon|Intrepid|Viper|Magnum|Dart|Stealth|Spirit|Shadow|Dynasty|Monaco|Omni|Hornet|Coronet|Polara"
     u"|Aspen"},
    {u"Cadillac",
     u"Escalade|Escalade ESV|CTS|ATS|XTS|CT4|CT5|CT6|SRX|XT4|XT5|XT6|STS|DTS|Seville|Eldorado|DeVille"
     u"|Fleetwood|Brougham|BLS|ELR|Lyriq|Celestiq|Optiq|Vistiq"},
    {u"GMC", u"Sierra|Yukon|Yukon XL|Acadia|Terrain|Canyon|Savana|Envoy|Hummer EV"},
    {u"Ram", u"1500|2500|3500|ProMaster|ProMaster City|Dakota|700"},
    {u"Jaguar", u"XE|XF|XJ|XK|F-Type|F-Pace|E-Pace|I-Pace|S-Type|X-Type|XJS|E-Type"},
    {u"Alfa Romeo",
     u"Giulia|Giulietta|Stelvio|Tonale|MiTo|147|156|159|166|155|164|145|146|33|75|90|GT|GTV|Spider|Brera|4C"
     u"|8C Competizione|Junior|Alfasud|Alfetta|Montreal|Sprint|6"},
    {u"Seat",
     u"Ibiza|León|Toledo|Córdoba|Altea|Altea XL|Arona|Ateca|Tarraco|Alhambra|Exeo|Mii|Arosa|Inca|Málaga"
     u"|Marbella|Ronda|Fura"},
    {u"MG",
     u"MG3|MG4|MG5|MG6|MG7|ZS|ZS EV|HS|RX5|RX8|GS|GT|Marvel R|Cyberster|One|Mulan|ZR|ZT|TF|MGB|MGA|Midget"
     u"|MGF|Maestro|Montego|Metro|RV8|Hector|Gloster|Astor|Comet EV"},
    {u"Isuzu",
     u"D-Max|MU-X|Trooper|Rodeo|Bighorn|Wizard|Axiom|Ascender|VehiCROSS|Gemini|Aska|Piazza|Impulse|Bellett"
     u"|Florian|117 Coupe|Amigo|Hombre|Faster|Elf|Forward|Giga|N-Series|F-Series|Como|Fargo|MU|Oasis|Stylus"
     u"|Panther|MU-7"},
    {u"Daihatsu",
     u"Terios|Terios Kid|Sirion|Charade|Cuore|Move|Mira|Tanto|Copen|Rocky|Feroza|Applause|Charmant|YRV"
     u"|Materia|Boon|Coo|Atrai|Hijet|Esse|Sonica|Naked|Max|Opti|Leeza|Storia|Gran Move|Pyzar|Delta|Taft|Wake"
     u"|Cast|Mira Gino|Thor"},
    {u"Smart", u"Fortwo|Forfour|Roadster|#1"},
    {u"Acura", u"MDX|RDX|TLX|ILX|TSX|TL|RL|RLX|ZDX|NSX|Integra|RSX|CL|Legend|Vigor|SLX|CSX|EL"},
    {u"Lincoln",
     u"Navigator|Aviator|Nautilus|Corsair|MKX|MKZ|MKC|MKS|MKT|Continental|Town Car|LS|Mark LT|Blackwood"
     u"|Zephyr|Mark VIII|Mark VII|Versailles|Premiere"},
    {u"Maserati", u"Ghibli|Quattroporte|Levante|Grecale|MC20|GranTurismo|GranCabrio|Biturbo|Shamal|Spyder|Coupé"},
    {u"Bentley", u"Continental GT|Flying Spur|Bentayga|Mulsanne|Arnage|Azure|Brooklands"},
    {u"Aston Martin",
     u"DB5|DB7|DB9|DB11|DB12|DBS|DBS Superleggera|DBX|Vantage|V8 Vantage|V12 Vantage|Rapide|Virage|Vanquish"
     u"|Valkyrie|Valhalla|One-77|Cygnet|Lagonda|Vulcan|Victor|Bulldog|DB4|DB6"},
    {u"Ferrari",
     u"296 GTB|488|458 Italia|F8 Tributo|SF90 Stradale|Roma|Portofino|California|812 Superfast|F12berlinetta"
     u"|599 GTB Fiorano|612 Scaglietti|575M Maranello|550 Maranello|456|F430|360 Modena|F355|348|Testarossa"
     u"|F40|F50|Enzo|LaFerrari|Purosangue"},
    {u"Lamborghini",
     u"Aventador|Huracán|Urus|Revuelto|Gallardo|Murciélago|Diablo|Countach|Miura|Espada|Jarama|Urraco|Jalpa"
     u"|Silhouette|LM002|Islero|Reventón|Sesto Elemento|Veneno|Sián"},
    {u"Rolls-Royce",
     u"Phantom|Ghost|Wraith|Dawn|Cullinan|Spectre|Silver Shadow|Silver Spirit|Silver Spur|Silver Seraph"
     u"|Corniche|Camargue|Silver Cloud|Silver Wraith|Silver Ghost"},
};

}  // namespace

// The span points straight at the constant array, so it and the views in its rows stay valid for
// the whole run and nobody has to free them. Its length comes from the array, so a new row needs
// no count to be updated. In the row "300|400|500|700" the separators stand at offsets 3, 7 and
// 11, which gives four names; a row without "|", such as "001", is one name. Names may hold
// spaces, dots, "&" or "#", so "|" is the only character to split on. A name is not unique across
// makes: "001" stands under two of them, so a model identifies a car only together with its make.
std::span<const MakeModels> vehicleModelTable() { return kTable; }

}  // namespace velmora::geo
