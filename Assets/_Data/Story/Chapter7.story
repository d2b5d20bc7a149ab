# Chapter 7 — The Summer of Pip. Midsummer; an apprentice at the Cup, a new wall going up, and the bake-off rematch.

chapter 7
  title The Summer of Pip || 小豆的夏天
  main Mina
  dress initbg=Room_Chapter2 tilebg=Tile_Chapter2 clothing=Clothing_2 makeup=Makeup_2 body=Doll_Chapter2 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=900 Currency_003=120
  start C7_Start
  end C7_End

scene C7_Start chat
  narr: June again. A year ago Mina stepped off the 8:52 with two suitcases. Now the suitcases live under the bed, and one of them has a plant in it. || 又到六月了。一年前，米娜拎着两只箱子走下八点五十二分的列车。如今箱子都塞在床底下，其中一只里还种了一盆花。
  bg Bg_CupOpen
  Corala.Happy <: Happy Pebblecove birthday! One year! I made you a sign. It has glitter on it. || 卵石湾周年快乐！整整一年！我给你做了个牌子，上面撒了亮片。
  me >: Corala, it's the same sign. From the station. You kept it. || 珂拉，这就是车站那块牌子。你一直留着。
  Corala.Happy <: I kept it, and I added a "1". Sustainability. || 我留着，还在上面加了个“1”。这叫可持续发展。

# --- Quest 1: the apprentice -------------------------------------------------------------------

quest C7Q1 cost=340 icon=Quest_Teapot
  name Apprentice Wanted || 招学徒
  chain C7Q1_Pip C7Q1_Tea

scene C7Q1_Pip chat
  bg Bg_CupOpen
  Pip.Cheeky <: I've made a decision. I'm going to work at the Cup. I'll need an apron and a name badge that says "Manager". || 我决定了，我要来补杯小馆上班。我需要一条围裙，还有一个写着“店长”的胸牌。
  me >: You're nine. You'd need a badge that says "Apprentice". || 你才九岁。你的胸牌只能写“学徒”。
  Pip.Cheeky <: Assistant Manager. Final offer. || 副店长。最后报价。
  option Hire her as "Head of Biscuits" || 聘她当“饼干总监”
    me >: Head of Biscuits. Real biscuits. You'll be in charge of the tin. || 饼干总监。真饼干。铁罐归你管。
    Pip.Cheeky <: Deal! Is it a big tin? It should be a big tin. || 成交！罐子大吗？应该是个大罐子吧。
  option Make her earn it || 让她先考试
    me >: You start as Apprentice. Make me one perfect pot of tea and we'll talk about promotions. || 先从学徒干起。给我泡一壶完美的茶，我们再谈升职。
    Pip.Teary <: A test? In the SUMMER HOLIDAYS? || 还要考试？暑假还要考试？
    me >: Odile tested me when I was your age. I failed. I got a scone anyway. || 我像你这么大的时候，姑婆也考过我。我没及格，照样得了一个司康。
  join

scene C7Q1_Tea say
  say: Warm the pot. One spoon each and one for the pot. Count to two hundred. Pip counts to two hundred in eleven seconds. We'll work on it. || 先温壶。一人一勺，再给壶添一勺。数到两百。小豆十一秒就数到了两百。慢慢练吧。

# --- Quest 2: the new wall (after quest 1, parallel with quest 3) -------------------------------

quest C7Q2 cost=340 icon=Quest_Storm after=C7Q1
  name Concrete and Patience || 混凝土与耐心
  chain C7Q2_Wall

scene C7Q2_Wall chat
  bg Bg_Scaffold
  Wren.Stern <: The new wall is in. Reinforced, drained, eighty centimetres thick. It'll still be here when your cups are fossils. || 新墙砌好了。加筋、排水，八十厘米厚。等你们的杯子变成化石，它还会在这儿。
  me >: It's very… grey. || 它好……灰啊。
  Wren.Amused <: It's a wall. It's supposed to be grey. The colour is your department. || 墙嘛，本来就该是灰的。颜色归你们管。
  Wren.Stern <: The mortar has to cure. Four weeks. Nobody touches it. I mean nobody. I'm looking at you, Corala. || 砂浆得养护四个星期，谁也不许碰。我是说谁也不许。珂拉，我说的就是你。
  Corala.Worried <: I only wrote one tiny thing in it with a stick! It says "M + C + P forever". It's a friendship thing! || 我就用小棍在上面写了一点点！写的是“米+珂+豆，永远”。这是友谊！
  Wren.Stern <: By September it'll be under a tile. Forever, like you wanted. || 到九月，它就压在一片瓷片底下了。永远，如你所愿。

# --- Quest 3: the rematch (after quest 1, parallel with quest 2) --------------------------------

quest C7Q3 cost=350 icon=Quest_Whisk after=C7Q1
  name Same Time Next Year || 明年再比
  chain C7Q3_Post

scene C7Q3_Post phone
  header Post: 224 members · Lunet is typing… || 224位成员 · 露妮正在输入…
  Post <: 📣 HARBOUR FAIR, Saturday the 27th! The bake-off returns. The Golden Whisk has been welded back together. || 📣 港口集市，27号周六！烘焙大赛回归！金色打蛋器已经焊回一整个了。
  Medo <: I welded it. It's stronger at the join. Like most things. || 我焊的。接缝的地方反而更结实。大多数东西都是这样。
  Lunet <: Entered. This year I win outright. No ties. No hacksaws. || 已报名。今年我要赢个彻底。不许平局，不许拿钢锯。
  me >: Entered. Salt in the pastry. Cold hands. Bring it. || 已报名。盐放酥皮，手要凉。放马过来。
  Pip <: ENTERED!!! I'm doing jam tarts. Nobody can stop me. I've told my mum. || 已报名！！！我做果酱挞。谁也拦不住我。我跟我妈说过了。
  Lunet <: Who added a child to this group? || 谁把小孩拉进群了？
  Corala <: 🙋 Me. || 🙋 我拉的。

# --- Quest 4: jam hands (after quest 3) ----------------------------------------------------------

quest C7Q4 cost=350 icon=Quest_Tart after=C7Q3
  name Jam Hands || 果酱手
  chain C7Q4_Medo

scene C7Q4_Medo chat
  bg Bg_NetShed
  narr: Mina finds Pip in the net shed with Medo, both of them purple to the elbows. || 米娜在网棚里找到了小豆和老梅，两个人的胳膊都紫到了手肘。
  Medo.Grumpy <: Blackberries. From the cliff path. She picked them. I supervised. From a chair. || 黑莓。崖顶小路上摘的。她摘，我监督。坐在椅子上监督。
  Pip.Cheeky <: Mr Medo says my pastry is "not a disaster". That's the best thing he's ever said about pastry. || 梅爷爷说我的酥皮“不算灾难”。这是他夸酥皮夸得最狠的一次。
  me >: It's true. He once told me mine was "a cry for help". || 是真的。他说过我的酥皮是“在求救”。
  Medo.Smile <: You had jam hands too. At her age. You used to steal my sea glass with them. Sticky sea glass. For years. || 你那时候也是一手果酱。跟她一样大。还拿那双手偷我的海玻璃。黏糊糊的海玻璃，偷了好几年。
  option "I'll give it back." || “我还给您。”
    me >: I still have it, you know. A whole jar. I'll give it back. || 您知道吗，那些海玻璃我还留着，一整罐。我还给您。
    Medo.Smile <: Keep it. Put it in the wall. Somebody's got to put something of theirs in, besides cups. || 留着吧。贴到墙上去。除了杯子，总得有人放点自己的东西进去。
  option "It's not stealing if you let me." || “您让我拿的，不算偷。”
    me >: It's not stealing if you leave it on the step every morning for a little girl to find. || 您每天早上都把它放在台阶上让小姑娘去捡，那就不算偷。
    Medo.Grumpy <: …Who told you that? Odile. Of course Odile. The woman has no sense of mystery. || ……谁告诉你的？奥黛。肯定是奥黛。那女人一点神秘感都不讲。
  join

# --- Quest 5: restless feet (after quest 2) ------------------------------------------------------

quest C7Q5 cost=360 icon=Quest_Boat after=C7Q2
  name Charts on the Table || 桌上的海图
  chain C7Q5_Charts C7Q5_Think

scene C7Q5_Charts chat
  bg Bg_CupOpen
  narr: On the counter, under the cabbage teapot: sea charts. The Bay of Biscay. The Canaries. A circle in red pencil around somewhere very far away. || 柜台上，白菜茶壶底下压着几张海图：比斯开湾、加那利群岛，还有一个用红铅笔圈出来的、很远很远的地方。
  Odile.Wistful <: Don't look at them like that, darling. They're just charts. Old women like charts. It's like knitting. || 亲爱的，别那样看着它们。就是几张海图。老太太都爱看海图，跟织毛衣一个道理。
  me >: You're going again. || 您又要走了。
  Odile.Wistful <: I didn't say that. I haven't said anything. I'm very good at not saying things. Ask Medo. || 我可没这么说。我什么都没说。我最擅长的就是什么都不说。不信你问老梅。
  Odile.Merry <: Now. Show me the fair dress. And stop frowning, you'll get my forehead. || 好啦。给我看看你赶集穿的裙子。别皱眉了，会长出跟我一样的抬头纹。

scene C7Q5_Think say
  say: Sea charts under a teapot. That's what I used to do with train timetables: keep them somewhere I'd see them, just in case. || 海图压在茶壶底下。我以前也这么对付火车时刻表：放在看得见的地方，以防万一。
  say: So that's where I got it from. || 原来我是跟她学的。

# --- Quest 6: fair clothes (after quests 4 and 5) ------------------------------------------------

quest C7Q6 cost=370 icon=Quest_Dress after=C7Q4|C7Q5
  name Rule One of the Fair || 集市第一条规矩
  chain C7Q6_Corala C7Q6_Dress C7Q6_Necklace C7Q6_Hair

scene C7Q6_Corala chat
  bg Bg_CupOpen
  Corala.Happy <: Rule one of the Harbour Fair! || 港口集市第一条规矩！
  me >: You don't bake in joggers. I remember. I don't even own joggers any more. Lunet took them. || 不许穿运动裤烤东西，我记得。我连运动裤都没有了，被露妮没收了。
  Corala.Happy <: Rule two, new this year: you don't lose to a nine-year-old. Not in public. Pick something that wins. || 第二条，今年新加的：不许输给九岁小孩。至少不能当众输。挑一件能赢的。

scene C7Q6_Dress choose Dress|1$2$3

scene C7Q6_Necklace replace Accessory|1

scene C7Q6_Hair replace Hair|1

# --- Quest 7: the bake-off (after quest 6) ------------------------------------------------------

quest C7Q7 cost=380 icon=Quest_Star after=C7Q6
  name The Golden Whisk, Again || 又见金色打蛋器
  chain C7Q7_Fair C7Q7_Reveal C7Q7_Result

scene C7Q7_Fair chat
  bg Bg_Harbour
  narr: Saturday. Bunting, the brass band (still slightly out of tune), and forty-one ovens. The forty-first is child-sized and has a bucket next to it. || 星期六。彩旗、铜管乐队（调子照样有点跑），还有四十一台烤箱。第四十一台是儿童尺寸的，旁边放着一只桶。
  Wren.Stern <: I've been asked to judge, because I'm "the only person in town who isn't related to anyone". I'll be using a scoring sheet. || 我被请来当评委，理由是我“是镇上唯一跟谁都不沾亲带故的人”。我会用评分表。
  Lunet.Proud <: A scoring sheet. Finally. Objective standards. I'm going to win by eleven points. || 评分表，终于有客观标准了。我会赢十一分。
  me >: Wren, what's on the sheet? || 雯恩，评分表上都有什么？
  Wren.Amused <: Structure, texture, finish, and a column called "joy" that Odile added when I wasn't looking. || 结构、口感、完成度，还有一栏叫“快乐”，是奥黛趁我不注意加上去的。

scene C7Q7_Reveal reveal

scene C7Q7_Result chat
  bg Bg_Harbour
  Wren.Stern <: Lunet: structure ten, texture ten, finish ten. Joy, six. You looked at the other stalls the whole time. || 露妮：结构十分，口感十分，完成度十分。快乐，六分。你全程都在盯着别人的摊位。
  Wren.Stern <: Mina: structure eight, texture nine, finish seven. Joy, nine. You dropped a tart and laughed. || 米娜：结构八分，口感九分，完成度七分。快乐，九分。你掉了一个挞，还笑了。
  Wren.Amused <: Pip: structure three. Texture, there is a blackberry in my ear. Joy: the sheet doesn't go that high. || 小豆：结构三分。口感嘛，我耳朵里进了一颗黑莓。快乐：评分表上没有那么高的分。
  Pip.Teary <: Did I… is that… did I WIN? || 我……这是……我赢了？？
  Wren.Amused <: By one point. I did the maths twice. Engineers don't do ties. || 赢了一分。我算了两遍。工程师不搞平局。
  Lunet.Proud <: Beaten by a child with a bucket. I'd like to lodge a complaint. With the sea. || 输给了一个拎桶的小孩。我要投诉。向大海投诉。

# --- Quest 8: losing well (after quest 7) -------------------------------------------------------

quest C7Q8 cost=380 icon=Quest_Tart after=C7Q7
  name Second and Third || 第二名和第三名
  chain C7Q8_Pier C7Q8_Off

scene C7Q8_Pier chat
  bg Bg_Pier
  narr: Evening on the pier. Two women, one second place, one third place, and half a tray of Pip's blackberry tarts. || 傍晚的码头。两个女人，一个第二名，一个第三名，还有半盘小豆做的黑莓挞。
  Lunet.Proud <: I want you to know I am losing very gracefully. Inside. Where you can't see. || 我想让你知道，我输得非常有风度。在心里。你看不见的地方。
  me >: You kicked a bollard. || 你踢了一脚缆桩。
  Lunet.Warm <: Gracefully. I kicked it gracefully. …These are good, you know. She put salt in the blackberries. || 很有风度地踢的。……说真的，这挞挺好吃。她在黑莓里也放了盐。
  me >: Who told her to do that? || 谁教她的？
  Lunet.Warm <: I did. On Tuesday. I wanted somebody to beat you. I didn't think it would be me she beat as well. || 我教的。周二教的。我就想有个人能赢你。没想到她把我也赢了。
  option "So we're friends now?" || “那我们现在算朋友了吧？”
    me >: Lunet. Are we friends now? Officially? || 露妮，那我们现在算朋友了吧？正式的那种？
    Lunet.Proud <: Don't be disgusting. …Yes. Obviously. Since the storm. Don't make it a thing. || 别这么肉麻。……算。当然算。风暴那会儿就算了。别声张。
  option "Same time next year?" || “明年再比？”
    me >: Same time next year? || 明年再比？
    Lunet.Warm <: Next year I'm entering as a team. With you. Against her. We need each other now. That's what friends are. Don't tell anyone I said "friends". || 明年我要组队参赛。跟你一队，对付她。我们现在得互相依靠了，朋友就是这样的。别告诉别人我说了“朋友”。
  join

scene C7Q8_Off replace Accessory

scene C7_End phone
  lock 7:50|Monday, 29 June || 7:50|6月29日 星期一
  notify Wren: Problem. Come to the net shed. Bring Medo. Don't bring Corala yet. || 出问题了。来网棚。带上老梅。先别叫珂拉。
  button Read || 阅读
  header Wren: in the net shed · online || 在网棚 · 在线
  Wren <: I cleaned the first crate of tiles for the test panel. The old glue comes off. So does the glaze. || 我把第一箱瓷片拿去清洗，准备试贴。旧胶洗得掉，可釉面也跟着掉了。
  Wren <: About one tile in four cracks when it's cleaned. Forty years of salt. I'm sorry. I checked it three times. || 大概每四片就有一片一洗就裂。四十年的海盐。对不起，我查了三遍。
  me >: One in four. That's — that's nearly three thousand tiles. || 四片里一片。那就……将近三千片了。
  Wren <: Two thousand eight hundred and one. I'll be at the net shed. I've brought biscuits. Actual ones. || 两千八百零一片。我在网棚等你们。我带了饼干。真饼干。
  button Go to the net shed || 去网棚
