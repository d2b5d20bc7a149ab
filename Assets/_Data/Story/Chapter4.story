# Chapter 4 — Lanterns over Pebblecove. Lantern Night, the last square of the wall, and a decision.

chapter 4
  title Lanterns over Pebblecove || 卵石湾灯笼夜
  main Mina
  dress initbg=Room_Chapter4 tilebg=Tile_Chapter4 clothing=Clothing_4 makeup=Makeup_4 body=Doll_Chapter4 slots=Hair:1,Top:1,Bottom:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=800 Currency_003=150
  start C4_Start
  end C4_End

scene C4_Start phone
  lock 9:30|Monday, 3 November || 9:30|11月3日 星期一
  notify Boss: Mina! Big news. Call me when you can. Or text. Texting's fine. || 米娜！好消息，方便时给我回电话。发消息也行。
  button Read || 阅读
  header Boss: Inkwell Studio · reopening in January || 墨池工作室 · 一月重新开张
  Boss <: Mina! Big news. Call me when you can. Or text. Texting's fine. || 米娜！好消息，方便时给我回电话。发消息也行。
  Boss <: We found an investor! The studio reopens in January, and I want my best illustrator back. Same desk. Better chair. || 我们拉到投资了！工作室一月重新开张，我想让我最好的插画师回来。还是那张桌子，椅子换更好的。
  me >: Hedda, that's wonderful. I… can I think about it? || 赫达，太好了。我……能考虑一下吗？
  Boss <: Of course. Tell me by the fifteenth? That's your Lantern thing, isn't it? || 当然。十五号前给我答复？那天正好是你们的灯笼什么节吧？
  me >: Lantern Night. Yes. I'll tell you then. || 灯笼夜，对。到时候告诉你。
  narr: Mina puts the phone face down on the counter, as if that could make the question go quiet. || 米娜把手机扣在柜台上，仿佛这样，那个问题就能闭嘴。
  header Corala: online || 在线
  Corala <: Mina? You've gone quiet. Flower emergency? Tea emergency? I can be there in forty seconds. || 米娜？你怎么不说话了？是花出事了还是茶出事了？我四十秒就能到。
  me >: No emergency. Come for tea anyway. || 没出事。不过你还是来喝杯茶吧。

# --- Quest 1 ----------------------------------------------------------------------------------

quest C4Q1 cost=300 icon=Quest_Lantern
  name Twelve Days to Lantern Night || 灯笼夜倒计时
  chain C4Q1_Plans

scene C4Q1_Plans chat
  bg Bg_Square
  Corala.Happy <: Twelve days! Lanterns on every boat, soup on every corner and the wall lit up from underneath. You'll cry. Everyone cries. || 还有十二天！每条船都挂灯笼，每个街角都有热汤，墙脚的灯把整面墙照亮。你会哭的，谁都会哭。
  me >: You seem very busy. And you keep hiding a notebook. || 你看起来好忙。还一直藏着个本子。
  Corala.Worried <: What notebook? There's no notebook. This is a recipe book. For soup. Secret soup. || 什么本子？没有本子。这是菜谱，煮汤的。秘密汤。
  Medo.Grumpy <: She's planning a surprise for you. The whole town knows. I was told three times before breakfast. || 她在给你准备惊喜。全镇都知道了。我早饭还没吃，就被告知了三遍。
  Corala.Worried <: MEDO. || 老梅！！

# --- Quest 2 (parallel with quest 3) -----------------------------------------------------------

quest C4Q2 cost=300 icon=Quest_Pencil after=C4Q1
  name Your Own Square || 属于你的那一格
  chain C4Q2_Draw C4Q2_Idea

scene C4Q2_Draw say
  say: One square, twenty tiles by twenty. Odile drew the whole town. What do I draw, that's mine? || 一格，二十乘二十片瓷片。姑婆画下了整个小镇。那我画什么，才算是我自己的？

scene C4Q2_Idea chat
  bg Bg_CupOpen
  Medo.Grumpy <: You've been staring at that paper for an hour. Even Biscuit's bored, and he sleeps twenty hours a day. || 你盯着那张纸一个钟头了。连饼干都看烦了，它一天可是要睡二十个钟头。
  me >: I don't know what goes in it. What would you put? || 我不知道该画什么。换您，您会画什么？
  Medo.Smile <: Me? A boat. Odile? A cup. You? Draw what you'd miss if you left. || 我？画条船。奥黛？画只杯子。你嘛，就画你走了以后会想念的东西。
  option The view from the Cup's window || 小馆窗外的风景
    me >: The view from the window. The square, the fountain, the Halfmoon's ridiculous queue. || 窗外的风景。广场、喷泉，还有半月咖啡那条离谱的长队。
    Medo.Smile <: Ha! Put the queue in. Lunet will hate it. She'll love it. Both. || 哈！把那条队画上去。露妮会恨死的，也会爱死的。两样都有。
  option Five cups on one table || 一张桌上的五只杯子
    me >: Five cups on one table. Yours, Corala's, Lunet's, Tavin's. And mine. || 一张桌子上的五只杯子。您的，珂拉的，露妮的，塔文的，还有我的。
    Medo.Grumpy <: Mine's got a chip in it. Make sure you put the chip in. || 我那只有个缺口。记得把缺口也画上。
  join
  Medo.Grumpy <: So. You'd miss things. Interesting. Not my business. Carry on. || 这么说，你会想念。有意思。不关我的事。接着画吧。

# --- Quest 3 (parallel with quest 2) -----------------------------------------------------------

quest C4Q3 cost=320 icon=Quest_Letter after=C4Q1
  name The Worst-Kept Secret || 全镇皆知的秘密
  chain C4Q3_Group

scene C4Q3_Group phone
  lock 23:48|Wednesday, 5 November || 23:48|11月5日 星期三
  notify Secret: Corala added you to the group. || 珂拉邀请你加入了群聊。
  notify Corala: Wait. Wait no. Don't read that. || 等等。等一下。别看！
  button Open the group || 打开群聊
  header Secret: 38 members · Corala is typing… || 38位成员 · 珂拉正在输入…
  Secret <: Corala added you to the group. || 珂拉邀请你加入了群聊。
  Corala <: OK EVERYONE. Lantern Night, 8pm, meet at the wall. Nobody tell Mina. || 各位注意！灯笼夜晚上八点，墙边集合。谁都不许告诉米娜。
  Lunet <: Corala. You added Mina to the group. || 珂拉。你把米娜拉进群了。
  Tavin <: She's the seventh member. Between me and the mayor. || 她是第七个成员，排在我和镇长中间。
  me >: I haven't seen anything. I'm asleep. This is a dream. 8pm, the wall. Got it. || 我什么都没看见。我在睡觉。这是梦。晚上八点，墙边。收到。
  Corala <: I'm moving to a different town. Goodnight. || 我要搬家，搬去别的镇。晚安。

# --- Quest 4 (after quest 2) -------------------------------------------------------------------

quest C4Q4 cost=320 icon=Quest_Boat after=C4Q2
  name Third Time Lucky || 第三次的勇气
  chain C4Q4_Ask

scene C4Q4_Ask chat
  bg Bg_Harbour
  Tavin.Shy <: Mina! Hi. I was wondering. On Lantern Night, would you like to — the weather's supposed to be — do you like soup? || 米娜！嗨。我在想，灯笼夜那天，你愿不愿意……听说那天天气……你喜欢喝汤吗？
  me >: I like soup. || 我喜欢喝汤。
  Tavin.Shy <: Great. Good. That's good to know. For the Post. Bye! || 太好了。很好。这个很有用。我是说，对周报很有用。拜拜！
  narr: He walks into a lamp post, apologises to it, and comes back. || 他一头撞上路灯杆，向它道了个歉，又走了回来。
  Tavin.Shy <: Second try. Lantern Night. Boats. I've got a boat. You know I've got a boat. Forget I said boat. || 第二次。灯笼夜。船。我有条船。你知道我有船的。当我没说“船”。
  narr: He gets as far as the fountain, stops, and marches back like a man walking into the sea. || 他走到喷泉边停住了，又转身大步走回来，像是要去跳海。
  Tavin.Calm <: Third time. Let me try that again. The lanterns look best from the water. Would you watch them with me, from Dottie? || 第三次。让我好好说一遍。灯笼要在水上看才最美。你愿意和我一起，坐多蒂号去看吗？
  option "I'd love to." || “我很乐意。”
    me >: I'd love to. I was hoping you'd ask. The first time. || 我很乐意。其实第一次我就盼着你开口了。
    Tavin.Shy <: You — really? Okay. Okay! I'll clean the boat. All of it. Twice. || 你……真的？好。好！我去把船擦干净。全部。擦两遍。
  option "Only if there's soup." || “有汤我就去。”
    me >: Only if there's soup. || 有汤我就去。
    Tavin.Calm <: There will be so much soup. I'll bring a whole pot. Two pots. || 汤管够。我带一整锅。不，两锅。
  join

# --- Quest 5 (after quest 3) -------------------------------------------------------------------

quest C4Q5 cost=340 icon=Quest_Star after=C4Q3
  name Odile's Earrings || 姑婆的耳坠
  chain C4Q5_Gift

scene C4Q5_Gift chat
  bg Bg_CupOpen
  Medo.Grumpy <: Here. Don't make a face. They're hers. She wore them every Lantern Night for forty years. || 给。别这副表情。是她的。四十年的灯笼夜，她每年都戴着。
  me >: Her gold drop earrings. Medo, I can't take these. || 她的金耳坠。梅伯伯，这我不能收。
  Medo.Grumpy <: She told me to give them to you "if you were still here in November". And you are. So. || 她交代过，“要是到了十一月你还在”，就交给你。你还在。那就……拿着。
  Medo.Smile <: You're home now, girl. || 丫头，这儿就是你家。
  me >: That's the nicest thing you've ever said to me. || 这是您对我说过最好听的话。
  Medo.Grumpy <: Don't get used to it. || 别指望还有下回。

# --- Quest 6: the gown (after quests 4 and 5) --------------------------------------------------

quest C4Q6 cost=340 icon=Quest_Dress after=C4Q4|C4Q5
  name Something for Lantern Night || 灯笼夜的盛装
  chain C4Q6_Lunet C4Q6_Dress C4Q6_Earrings C4Q6_Makeup C4Q6_Mirror

scene C4Q6_Lunet chat
  bg Bg_Square
  Lunet.Proud <: Corala says you're planning to wear a hoodie to Lantern Night. A HOODIE. I'm here to prevent a disaster. || 珂拉说你打算穿卫衣去灯笼夜。卫衣！我是来阻止一场灾难的。
  me >: It's November! It's cold! || 现在是十一月！很冷的！
  Lunet.Warm <: That's what the soup is for. Come on. You've dressed the whole town's wall. Let me dress you, just once. || 所以才有热汤嘛。来吧。你给全镇的墙都打扮好了，让我给你打扮一次。
  narr: Lunet's flat above the Halfmoon turns out to be one enormous wardrobe with a kettle in it. || 原来露妮住在半月咖啡楼上，整套房子就是一个巨大的衣帽间，顺便放了个烧水壶。
  me >: Lunet. Is that a whole wall of shoes? || 露妮，那是一整面墙的鞋吗？
  Lunet.Proud <: It's a small wall. Sit. Close your eyes. Trust me. || 只是一面小墙。坐下，闭上眼睛，相信我。

scene C4Q6_Dress choose Dress|1$2$3

scene C4Q6_Earrings replace Accessory|2

scene C4Q6_Makeup choose Makeup|1$2$3

scene C4Q6_Mirror chat
  bg Bg_Square
  Lunet.Warm <: There. Now you look like the owner of the best tea room on the square. || 好了。现在你看起来就是广场上最好的茶馆的老板娘。
  me >: The best? || 最好的？
  Lunet.Proud <: The second best. Don't push it. || 第二好。别得寸进尺。

# --- Quest 7: the last square (after quest 6) --------------------------------------------------

quest C4Q7 cost=360 icon=Quest_Tile after=C4Q6
  name The Last Square || 最后一格
  chain C4Q7_Wall C4Q7_Reply

scene C4Q7_Wall chat
  narr: Lantern Night. Eight o'clock. Thirty-eight people, who have all been told not to tell Mina, stand at the wall holding lanterns and shouting "SURPRISE". || 灯笼夜，晚上八点。三十八个被叮嘱“不许告诉米娜”的人，提着灯笼站在墙边，齐声大喊“惊喜！”
  bg Bg_LanternNight
  Corala.Happy <: You knew. You knew and you came anyway. That's the best kind of surprise! || 你早就知道了。知道了还来，这才是最好的惊喜！
  me >: I wouldn't have missed it. Where do I start? || 我怎么舍得错过。从哪儿开始拼？
  Medo.Smile <: Bottom left. Where the crack ended. It's waited forty years, it can wait while you find your glasses. || 左下角，裂缝到头的地方。它等了四十年，不差你找眼镜这一会儿。
  narr: Four hundred tiles, one by one. When the last one clicks into place, the lights under the wall come on, and the whole town goes quiet. || 四百片瓷片，一片接一片。当最后一片“咔”地嵌进去，墙下的灯亮了，整个小镇安静了下来。
  Corala.Worried <: Hedda's message. You said you'd answer tonight. What are you going to tell her? || 赫达的消息。你说过今晚答复她。你打算怎么说？
  option "Thank you, but I'm staying." || “谢谢，但我留下了。”
    me >: Thank you, and no. I'm staying. I've got a tea room to run. || 谢谢她，但我不回去了。我留下。我还有个茶馆要开。
    narr: Mina writes to Hedda: "Thank you, truly. But I'm staying in Pebblecove." The answer comes before she can put the phone away: "I had a feeling. You haven't complained about the rain once since June." || 米娜给赫达回消息：“真心谢谢你。但我要留在卵石湾了。”手机还没收起来，回复就到了：“我早有预感。从六月起，你就没跟我抱怨过一次下雨。”
    Corala.Happy <: I KNEW IT. I knew it in June. I have it in glitter! || 我就知道！六月我就知道了！我还用亮片笔写下来了！
  option "I'll draw for her — from here." || “我可以给她画——在这儿画。”
    me >: I'll draw for her. From here. She can post the work to the Cup. || 我会给她画稿。在这儿画。让她把活儿寄到小馆来。
    narr: Mina writes to Hedda: "Yes to the drawings, no to the desk. I'll draw from Pebblecove: send the work to The Mended Cup." The answer comes at once: "Deal. The first job's in the post on Monday." || 米娜给赫达回消息：“画稿我接，工位就不要了。我在卵石湾画，活儿寄到补杯小馆就行。”回复马上就到：“成交。第一份活儿周一就寄。”
    Corala.Happy <: A tea room AND a studio! You'll need a bigger table. I know a man with a saw. || 茶馆加工作室！你得换张更大的桌子。我认识一个有锯子的人。
  join

scene C4Q7_Reply phone
  header Boss: online || 在线
  Boss <: Send me a photo of that wall. And keep the chair. 💛 || 给我发张那面墙的照片。那把好椅子，就当送你了。💛
  button Send a photo of the wall || 发送墙的照片

# --- Quest 8: the lanterns (after quest 7) -----------------------------------------------------

quest C4Q8 cost=400 icon=Quest_Star after=C4Q7
  name Lanterns over Pebblecove || 卵石湾灯笼夜
  chain C4Q8_Boat C4Q8_Reveal C4Q8_Last

scene C4Q8_Boat chat
  bg Bg_LanternNight
  narr: From the water, the harbour is a bowl of light. Hundreds of lanterns drift out past Dottie towards the lighthouse. || 从水上看，港湾像一只盛满了光的碗。成百上千盏灯笼从多蒂号旁漂过，一路漂向灯塔。
  Tavin.Calm <: You can see your square from here. It's the brightest one on the wall. || 从这儿能看见你那一格。整面墙上数它最亮。
  me >: I put a tiny queue in the corner, for Lunet. She sent me a message that was just "HOW DARE YOU" and a heart. || 我在角落里给露妮画了一条小小的长队。她回了我一条消息，就一句“好你个米娜！”，外加一颗爱心。

scene C4Q8_Reveal reveal

scene C4Q8_Last chat
  bg Bg_LanternNight
  Tavin.Shy <: Mina. You look — I've got a camera and I don't want to use it. I just want to look. Is that strange? || 米娜。你看起来……我带着相机，却一点也不想拍。我只想看着。这样奇怪吗？
  me >: It's a nice strange thing. || 怪得挺好的。
  Tavin.Calm <: So… the summer's over. || 那……夏天就这么结束了。
  me >: Yes. I think I'll stay for the next one too. And the one after that. || 嗯。我想下一个夏天我也会在。再下一个也是。
  narr: Somewhere on the quay, a cat nobody has ever seen watches the lanterns, and decides it approves. || 码头的某个角落里，一只谁也没见过的猫望着灯笼，觉得这一切还算满意。
  Tavin.Shy <: Did you hear that? Something just meowed. || 你听见了吗？刚才好像有猫叫。
  me >: Hello, Biscuit. || 你好呀，饼干。

scene C4_End phone
  lock 7:15|Sunday, 16 November || 7:15|11月16日 星期日
  notify Odile: A postcard with a lighthouse on it, from very far away. || 一张印着灯塔的明信片，来自很远很远的地方。
  button Turn it over || 翻到背面
  header Odile: somewhere warm · online || 某个暖和的地方 · 在线
  Odile <: A postcard with a lighthouse on it, from very far away. || 一张印着灯塔的明信片，来自很远很远的地方。
  Odile <: Tavin sent me a photograph of the wall. Darling, it's finished. I cried on a Greek fisherman. || 塔文给我发了那面墙的照片。亲爱的，它完成了。我趴在一位希腊渔夫肩上哭了一场。
  Odile <: Coming home for spring. Keep a cup warm for me. And tell Medo — no. I'll tell him myself. || 春天我就回家。给我留一杯热茶。还有，告诉老梅……算了，我自己跟他说。
  me >: There'll always be a cup for you. It's labelled. || 永远给您留着一杯。已经贴好标签了。
  button See you in spring || 春天见
