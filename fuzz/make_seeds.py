import base64, json, os
codes = ["ID000","ID001","ID002","ID003","ID004","ID005","ID006","ID007","ID008","ID009","ID010","ID011","ID012","ID013","ID014","ID015","ID016","ID017","ID018","ID019","ID021","ID022","ID023","ID024","ID025","ID026","ID027","ID028","ID100","ID105","ID110","ID115","ID120","ID125","IDF00","IDF01","IDF02"]
S="-=-"
def misc(version="1.7", **kw):
    m = {"EpocTime":1766447000,"AveragePts":12.5,"TotalPts":1234.5,"LastBonusEpoch":1766440000,
         "BonusPoses":[{"x":3.0,"y":4.0,"z":0.0},{"x":-5.0,"y":2.0,"z":0.0}],"MusicOn":True,"SFXOn":True,
         "SandboxOn":False,"BallStuckOn":False,"SupporterModeOn":False,"BonusPiecesOn":False,
         "CameraPos":{"x":0.0,"y":0.0,"z":-10.0},"LastAdBoostTime":0,"FirstEpocTime":1766000000,
         "LastVersion":version,"Theme":"default","Jacks":0,"PointPopups":True,"ReviewAsked":False}
    for c in ["PieceCol1","PieceCol2","PieceCol3","BGColTop","BGColBottom","MarbleColBall","MarbleColEye"]:
        m[c]={"r":0.5,"g":0.25,"b":1.0,"a":1.0}
    m.update(kw); return json.dumps(m,separators=(",",":"))
def v(x,y,z): return {"X":x,"Y":y,"Z":z}
def piece(name,x,y,u=(1,1,1),sx=1.0):
    return json.dumps({"Name":name,"Position":v(x,y,0.0),"Scale":v(sx,1.0,1.0),"Upgrade1":u[0],"Upgrade2":u[1],"Upgrade3":u[2],
        "SpawnRNG":False,"Style":"","MainColor":v(0.5,0.5,0.5),"HighlightColor":v(1.0,1.0,1.0),"ShadeColor":v(0.0,0.0,0.0)},separators=(",",":"))
def text(pieces=(), version="1.7", **kw):
    t = S+misc(version,**kw)+S
    for c in codes: t += json.dumps({"Name":c,"Upgrades":2,"UpgradePrice":400.0},separators=(",",":"))+S
    for p in pieces: t += p+S
    return t
def encode(t):
    e = "10003"+base64.b64encode(t.encode()).decode()
    e = e[:24]+e[5]+e[24:]
    e = e[:65]+e[10]+e[65:]
    return e
run = [piece("ID000_TubeTeleporterExit1x1(Clone)1",-10,20,(2,3,2)), piece("ID002_TubeSlide4x2(Clone)2",-8,16),
       piece("ID015_TubeWheelHolder4x2(Clone)3",-4,12,(2,1,1)), piece("ID001_TubeTeleporterEntrance1x1(Clone)4",0,4,sx=-1.0),
       piece("IDF00_Bumper2x2(Clone)5",99.5,-59.5)]
old = [json.dumps({"Name":"ID002_TubeSlide4x2(Clone)1","Position":{"x":1.0,"y":2.0,"z":0.0},"Scale":{"x":1.0,"y":1.0,"z":1.0},
        "Upgrade1":1,"Upgrade2":1,"Upgrade3":1,"SpawnRNG":False,"Style":"","MainColor":{"r":1.0,"g":0.0,"b":0.0,"a":1.0},
        "HighlightColor":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},"ShadeColor":{"r":0.0,"g":0.0,"b":0.0,"a":1.0}},separators=(",",":"))]
def w(path, data):
    with open(path, "wb") as f: f.write(data.encode() if isinstance(data,str) else data)
w("corpus/save_decoder/empty-game", encode(text()))
w("corpus/save_decoder/five-pieces", encode(text(run)))
w("corpus/save_decoder/version-1.5", encode(text(old, "1.5")))
w("corpus/save_decoder/bom-and-crlf", b"\xef\xbb\xbf"+encode(text(run)).encode()+b"\r\n")
w("corpus/save_decoder/header-10002", "10002"+encode(text(run))[5:])
w("corpus/save_text/empty-game", chr(37)+text())
w("corpus/save_text/five-pieces", chr(37)+text(run))
w("corpus/save_text/version-1.5", chr(37)+text(old,"1.5"))
w("corpus/save_text/four-entries-dated", chr(4)+S+"1766440000"+text(run)[3:])
# What the issue found: a deep value, names that matched every shop entry, a cut-short save.
w("findings/save_decoder/deep-nesting", encode(S+"["*47000+"]"*47000+S+text()[3:]))
w("findings/save_decoder/piece-named-underscore", encode(text([piece("_",0,0), piece("ID000_(Clone)",0,0)])))
full = encode(text(run))
cut = 7 + ((len(full) - 7 - 40) // 4) * 4
w("findings/save_decoder/cut-short", full[:cut])
w("findings/save_decoder/six-dispensers", encode(text([piece("ID000_TubeTeleporterExit1x1(Clone)%d"%i,i,0) for i in range(6)])))
w("findings/save_text/deep-nesting", chr(37)+S+"{\"a\":"*30000+"1"+"}"*30000+S)
w("findings/save_text/cut-between-records", chr(37)+text(run)[:-3])
w("findings/save_text/nan-position", chr(37)+text([piece("ID002_TubeSlide4x2(Clone)1",0,0).replace('"X":0','"X":1e999',1)]))
w("corpus/meta_save/on-off", '{"MusicVolume":true,"SFXVolume":false}')
w("corpus/meta_save/unknown-key", '{"MusicVolume":false,"Extra":[1,{"a":null}]}')
w("findings/meta_save/hundred-thousand-brackets", "["*100000+"]"*100000)
w("findings/meta_save/deep-object-value", '{"MusicVolume":'+"["*5000+"]"*5000+'}')
