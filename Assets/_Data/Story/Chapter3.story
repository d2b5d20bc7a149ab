# Chapter 3 — Storm Week. Autumn: a new wardrobe, a flooded cellar and a crack across the Harbour Wall.

chapter 3
  title Storm Week || 风暴周
  main Mina
  dress initbg=Room_Chapter3 tilebg=Tile_Chapter3 clothing=Clothing_3 makeup=Makeup_3 body=Doll_Chapter3 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=500 Currency_003=100
  start C3_Start
  end C3_End

scene C3_Start phone
  lock 6:15|Monday, 22 September || 6:15|9月22日 星期一
  notify Weather: ⚠ Amber warning: gales and high tides from Wednesday evening. Secure boats and moorings. || ⚠ 橙色预警：周三傍晚起有大风和天文大潮，请加固船只和缆绳。
  notify Corala: Summer's over, by the way. Just so you know. Since you're still here. 🙂 || 顺便说一句，夏天结束了哦。提醒你一下，毕竟你还在这儿。🙂
  notify Medo: Sandbags. Cellar door. Today. || 沙袋。地窖门。今天。
  button Get up || 起床

# --- Quest 1: autumn wardrobe -----------------------------------------------------------------

quest C3Q1 cost=250 icon=Quest_Leaf
  name Layers and Boots || 添衣换靴
  chain C3Q1_Cold C3Q1_Coat C3Q1_Boots C3Q1_Warm

scene C3Q1_Cold chat
  bg Bg_Harbour
  narr: The wind has changed, just as Odile said. The gulls fly lower. The sea has gone the colour of strong tea. || 风向果然变了，和姑婆说的一样。海鸥飞得更低了，海水变成了浓茶的颜色。
  Corala.Happy <: You're shivering. In September. In Pebblecove. That's practically a cry for help. || 九月的卵石湾，你居然冻得发抖。这简直是在求救。
  me >: I didn't pack for autumn. I didn't plan on being here for autumn. || 我没带秋天的衣服。我本来就没打算待到秋天。
  Corala.Happy <: Well, autumn planned on you. Layers! Dig out one of those hoodies. And proper boots: the square's a river by Wednesday. || 你没打算，秋天可替你打算好了。多穿几层！把那几件卫衣翻出来，再换双像样的靴子，到周三广场就成河了。

scene C3Q1_Coat choose Top|1$2$3

scene C3Q1_Boots replace Shoes|3

scene C3Q1_Warm say
  say: Warm. Properly warm. It's strange to unpack properly for a place you're leaving. Maybe I'll think about that later. || 暖和了，是真暖和。为一个要离开的地方把箱子彻底打开，感觉怪怪的。这事……以后再想吧。

# --- Quest 2: the cellar (parallel with quest 3) -----------------------------------------------

quest C3Q2 cost=250 icon=Quest_Storm after=C3Q1
  name The Cellar Door || 地窖门
  chain C3Q2_Sandbags C3Q2_Wrist

scene C3Q2_Sandbags chat
  bg Bg_CupOpen
  narr: Wednesday. The rain comes sideways. Water finds the cellar steps of the Cup as if it has been waiting two years to visit. || 星期三。雨是横着下的。水找到了小馆的地窖台阶，好像已经等了两年，就为来串个门。
  Medo.Grumpy <: Bags on the step, flat side down. No, the other flat side. They've both got a flat side! || 沙袋放台阶上，平的那面朝下。不对，另一面。两面都是平的！
  me >: Then how do I know which is the wrong one?! || 那我怎么知道哪面是错的？！
  Medo.Grumpy <: Experience! Forty years of it! Give me that one — || 经验！四十年的经验！把那个给我……
  narr: There is a wet thump and a word that the Pebble Post would not print. || 只听“扑通”一声闷响，接着是一句卵石周报绝不会登的话。
  me >: Medo! Are you all right? || 梅伯伯！您没事吧？

scene C3Q2_Wrist chat
  bg Bg_CupOpen
  Medo.Grumpy <: It's nothing. It's a wrist. I've got another one. || 没事，就是个手腕。我还有一只呢。
  me >: You're going to the doctor. I'm calling Tavin to drive you. || 您得去看医生。我这就叫塔文开车送您。
  option Insist, kindly || 温柔地坚持
    me >: Please, Medo. Odile would never forgive me. And then she'd label something about it. || 拜托了，梅伯伯。不然姑婆一辈子都不会原谅我，还会专门为这事贴张标签。
    Medo.Smile <: …She would, too. Fine. But I'm not holding anyone's hand. || ……她真干得出来。行吧。但我可不让人扶。
  option Threaten him with Biscuit || 拿饼干威胁他
    me >: If you don't go, I'm telling Biscuit you cried. || 您要是不去，我就告诉饼干您哭了。
    Medo.Grumpy <: I did NOT — you wouldn't — …Fine. Call the boy. || 我才没……你不敢……好吧。叫那小子来。
  join

# --- Quest 3: storm night (parallel with quest 2) ----------------------------------------------

quest C3Q3 cost=260 icon=Quest_Storm after=C3Q1
  name Storm Night || 风暴之夜
  chain C3Q3_Chat

scene C3Q3_Chat phone
  header Post: 216 members · 41 online || 216位成员 · 41人在线
  Post <: Power's out on the whole east side. Everyone okay? Check on your neighbours. || 东区全停电了。大家都还好吗？记得去看看邻居。
  Corala <: Flowers are in the bath. I'm in the bath too. Not at the same time. || 花全搬进浴缸了。我也泡过澡了。不是一起泡的。
  Tavin <: Dottie's tied up in the inner harbour. Four ropes. She's sulking but she's safe. || 多蒂号拴在内港了，四根缆绳。她在闹脾气，但很安全。
  Lunet <: The Halfmoon has a generator. Anyone who needs to charge a phone or warm up, the door's open. || 半月咖啡有发电机。需要充电或者取暖的，门开着。
  me >: Lunet, that's really kind. || 露妮，你真好。
  Lunet <: It's practical. Also I made too much soup. Don't make it a thing. || 就是顺手的事。再说我汤煮多了。别想太多。
  Medo <: Wrist is in a bandage. Biscuit is under the bed. Nobody worry. || 手腕包好了。饼干在床底下。大家别担心。
  narr: Mina watches the messages scroll past in the dark, and realises she knows every single name. || 黑暗里，米娜看着消息一条条滚过，忽然发现每个名字她都认识。
  me >: Cup's fine. I've got candles and half a cake. Anyone who wants some, come round the back. || 小馆没事。我这儿有蜡烛，还有半个蛋糕。想吃的从后门进来。

# --- Quest 4: the crack (after quests 2 and 3) -------------------------------------------------

quest C3Q4 cost=260 icon=Quest_Tile after=C3Q2|C3Q3
  name The Crack in the Wall || 墙上的裂缝
  chain C3Q4_Morning

scene C3Q4_Morning chat
  narr: Morning, grey and washed clean. Half the town walks down to the harbour to see what the sea has done. || 清晨，天色灰白，像被洗过一样。半个镇子的人都走到码头，去看大海干了什么。
  bg Bg_Harbour
  Corala.Worried <: Oh no. Mina, look at the wall. || 糟了。米娜，你看那面墙。
  narr: A crack runs right across the Harbour Wall, through the lighthouse, the fish market and the little blue door of the Cup. A hundred tiles lie in the sand. || 一道裂缝横贯整面港墙，穿过灯塔、鱼市，还有补杯小馆那扇蓝色的小门。上百片瓷片散落在沙滩上。
  Medo.Grumpy <: Forty years. Hm. Well. Walls crack. That's what they do. || 四十年了。哼。墙嘛，哪有不裂的。
  me >: Then we mend it. That's what the Cup does. || 那我们就补。补杯小馆就是干这个的。
  Medo.Smile <: …She'd have said exactly that. Word for word. It's very annoying. || ……她也会这么说，一字不差。烦死人了。

# --- Quest 5 (after quest 4, parallel with quest 6) --------------------------------------------

quest C3Q5 cost=280 icon=Quest_Cup after=C3Q4
  name Every Broken Cup || 每一只碎杯子
  chain C3Q5_Cups C3Q5_Bun C3Q5_Count

scene C3Q5_Cups chat
  bg Bg_CupOpen
  Corala.Happy <: I put it in the Post: "Bring your broken cups to the Cup." Look! || 我在周报上登了：“把碎杯子送到补杯小馆来。”你看！
  narr: Boxes. Bags. A wheelbarrow. The whole town, it turns out, has been keeping broken cups in cupboards "just in case". || 箱子、袋子，还有一辆手推车。原来全镇的人都把碎杯子藏在柜子里，说是“万一用得上”。
  me >: There's a whole dinner service here. And… is that a toilet lid? || 这儿有一整套餐具。还有……这是马桶圈吗？
  Corala.Worried <: That's from the mayor. We'll find a place for it. A low place. || 那是镇长送来的。我们会给它找个位置的。找个低一点的位置。

scene C3Q5_Bun replace Hair|1

scene C3Q5_Count say
  say: Hair back in a bun: this is work. Blue for the sea, white for the gulls, yellow for the lighthouse lamp. Four hundred and twelve tiles. I counted. Twice. || 头发盘起来，干活了。蓝色是大海，白色是海鸥，黄色是灯塔的灯。四百一十二片。我数了，数了两遍。

# --- Quest 6 (after quest 4, parallel with quest 5) --------------------------------------------

quest C3Q6 cost=280 icon=Quest_Teapot after=C3Q4
  name Two Cafés, One Day || 两家店，一条心
  chain C3Q6_Lunet

scene C3Q6_Lunet chat
  bg Bg_Square
  narr: On Saturday, the Halfmoon's door has a handwritten sign: CLOSED TODAY. GONE TO HELP. || 星期六，半月咖啡的门上挂着一张手写的牌子：今日休息，帮忙去了。
  Lunet.Proud <: Don't look so surprised. I'm very good with grout. || 别那么惊讶。我勾缝可是一把好手。
  me >: You closed on a Saturday. Your queue will riot. || 你星期六关门，排队的人要造反了。
  Lunet.Warm <: Let them. And look — the teapot she gave me. I did the lid myself. Gold in the crack, like she said. || 让他们闹去。你看，她送我的那只茶壶，盖子我自己补好了。裂缝里填了金，照她说的。
  me >: It's more beautiful than before. || 比原来还好看。
  Lunet.Warm <: That's the whole point of mending, she used to say. Now pass me the blue ones. || 她以前常说，修补的意义就在这儿。好了，把蓝色的递给我。

# --- Quest 7: the ferry (after quests 5 and 6) -------------------------------------------------

quest C3Q7 cost=300 icon=Quest_Boat after=C3Q5|C3Q6
  name Dottie in the Swell || 风浪里的多蒂号
  chain C3Q7_Ferry C3Q7_Island

scene C3Q7_Ferry chat
  bg Bg_Harbour
  Tavin.Calm <: Odile kept spare tiles in the lighthouse on Gull Island. Thousands. If we go now, we beat the next tide. || 奥黛在鸥岛灯塔里存了备用瓷片，好几千片。现在出发，能赶在下一次涨潮前回来。
  me >: In this swell? || 这么大的浪？
  Tavin.Calm <: Dottie's been through worse. So have I. Mostly. Are you coming? || 多蒂号见过更大的。我也是。大部分时候吧。你来吗？
  option "Of course I'm coming." || “当然去。”
    me >: Of course I'm coming. Someone has to hold the biscuits. || 当然去。总得有人拿饼干吧。
    Tavin.Shy <: Good. I mean — good, for the biscuits. They're important. || 太好了。我是说……饼干需要人拿，这很好。很重要。
  option "Only if you hold my hand." || “你牵着我，我就去。”
    me >: Only if you hold my hand when it gets bumpy. || 浪大的时候你得牵着我，我才去。
    Tavin.Shy <: I — yes. I'll be steering with the other one. Probably fine. Yes. || 我……好。我用另一只手掌舵。应该没问题。好的。
  join

scene C3Q7_Island chat
  bg Bg_Pier
  narr: The crossing is wild and short and wonderful. On the lighthouse pier, the light turns gold, and Tavin forgets to take a single photograph. || 这趟航程又野又短，美妙极了。到了灯塔码头，天光染成金色，塔文居然忘了拍照。
  Tavin.Shy <: You've got salt in your hair. It suits you. Sorry. That was a strange thing to say. || 你头发上沾了盐。挺好看的。抱歉，这话说得有点怪。
  me >: It was a nice strange thing. || 怪得挺好的。
  Tavin.Calm <: The tiles are up the stairs. Two hundred and six stairs. Odile counted them too. || 瓷片在楼梯上面。两百零六级台阶。奥黛也数过。

# --- Quest 8: the sketch (after quest 7) -------------------------------------------------------

quest C3Q8 cost=300 icon=Quest_Pencil after=C3Q7
  name For Whoever Comes Next || 留给后来的人
  chain C3Q8_Sketch C3Q8_Reveal C3Q8_Medo

scene C3Q8_Sketch chat
  bg Bg_CupOpen
  narr: At the bottom of the last box of tiles: a rolled-up drawing of the whole Harbour Wall, finished, in Odile's careful pencil. || 最后一箱瓷片的箱底，是一张卷起的画：完整的港墙，用姑婆一丝不苟的铅笔画成。
  me >: Everything's on it. The lighthouse, the market, the Cup. And here — one empty square. || 什么都画上了。灯塔、鱼市、小馆。还有这儿——一块空着的方格。
  Medo.Smile <: What does it say underneath? My eyes. And my wrist. It's the wrist, mostly. || 下面写的什么？我眼神不好。还有手腕。主要是手腕。
  me >: "For whoever comes next." || “留给后来的人。”
  Medo.Grumpy <: Hm. Well. Somebody's come next, haven't they? || 哼。这不……后来的人，已经来了嘛。

scene C3Q8_Reveal reveal

scene C3Q8_Medo chat
  bg Bg_Harbour
  Corala.Happy <: Look at you. You look like you live here. || 瞧瞧你，看着就像本地人。
  me >: I think… maybe I do. || 我想……也许我就是。
  Corala.Happy <: I'm writing that down. I'm putting it in the Post. In glitter. || 我要记下来，登在周报上，用亮片笔写。

scene C3_End chat
  narr: The wall is mended by the first frost. Where the crack ran, a thin line of gold now catches the light, all the way from the lighthouse to the little blue door. || 初霜降临前，墙补好了。裂缝经过的地方，如今一道细细的金线闪着光，从灯塔一直延伸到那扇蓝色的小门。
  bg Bg_Square
  Corala.Happy <: Six weeks to Lantern Night! And there's still one empty square on that wall. || 离灯笼夜还有六个星期！墙上还空着一格呢。
  me >: I know. I've been drawing it in my head all week. || 我知道。这一周我脑子里一直在画它。
  Lunet.Proud <: Make it good. I'll be watching from across the square. With binoculars. || 好好画。我会在广场对面看着的。用望远镜。
