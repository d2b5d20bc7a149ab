# Chapter 12 — The Mended Cup. Spring into summer; a name on the door, the Saucer sails, and the last square of the wall.

chapter 12
  title The Mended Cup || 补杯小馆
  main Mina
  dress initbg=Room_Chapter4 tilebg=Tile_Chapter4 clothing=Clothing_4 makeup=Makeup_4 body=Doll_Chapter4 slots=Hair:1,Top:1,Bottom:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=1500 Currency_003=200
  start C12_Start
  end C12_End

scene C12_Start phone
  lock 8:47|Saturday, 13 March || 8:47|3月13日 星期六
  notify Corala: The sea pinks are out. All of them. At once. Like someone gave them a signal. || 海石竹开了。全开了，一夜之间，像有人给它们发了信号。
  notify Odile: Solicitor's at ten. Wear something that signs things. || 十点约了律师。穿得像个要签字的人。
  button Get up || 起床

# --- Quest 1: the deed ---------------------------------------------------------------------------

quest C12Q1 cost=400 icon=Quest_Key
  name Something That Signs Things || 签字要穿的衣服
  chain C12Q1_Signing

scene C12Q1_Signing chat
  bg Bg_CupOpen
  Odile.Merry <: Sign here. And here. And here, where it says you can't give it back. I had them add that. || 这儿签字。还有这儿。还有这儿，写着“不得退还”的地方。那一条是我让他们加的。
  me >: Aunt Odile. Are you sure? It's your Cup. It's been your Cup for fifty years. || 姑婆，您确定吗？这是您的小馆，它归您已经五十年了。
  Odile.Wistful <: It's been my Cup for fifty years, and your Cup since you swept the floor. I just never did the paperwork. I'm terrible at paperwork. It's why I sail. || 它归我五十年了，可从你扫完地那天起，它就是你的了。我只是一直没办手续。我最怕办手续了，所以我才出海。
  option Sign with Odile's fountain pen || 用姑婆的钢笔签
    me >: Give me your pen. The green one. If I'm doing this, I'm doing it in your ink. || 把您的钢笔给我，绿色那支。既然要签，就用您的墨水签。
    Odile.Merry <: Ink! No pencil? No "fix it later"? Darling. Look at you. || 用墨水！不用铅笔？不留“以后再改”？亲爱的，瞧瞧你。
  option Sign in pencil, as a joke || 开玩笑地拿铅笔签
    me >: Do you have a pencil? In case I'm wrong? || 有铅笔吗？万一我签错了呢？
    Odile.Wistful <: Ha! No. Ink, darling. Some things you finish so that you can stay. || 哈！没有。用墨水，亲爱的。有些事情，你得做完，才能留下来。
    me >: …Ink. Fine. Ink. || ……墨水。好吧。墨水。
  join

# --- Quest 2: the door (after quest 1, parallel with quest 3) ----------------------------------

quest C12Q2 cost=400 icon=Quest_Pencil after=C12Q1
  name A Name on the Door || 门上的名字
  chain C12Q2_Paint C12Q2_Look

scene C12Q2_Paint chat
  bg Bg_Square
  narr: On the little blue door, under "THE MENDED CUP — ODILE", there has always been a line of empty blue paint. || 那扇蓝色的小门上，“补杯小馆——奥黛”那行字底下，一直空着一道蓝漆。
  Lunet.Proud <: You're painting it yourself? With that brush? That's a pastry brush. || 你要自己写？用那把刷子？那是刷蛋液的刷子。
  me >: It's the only brush that isn't full of grout. || 只有这把没沾勾缝剂。
  Lunet.Warm <: Give it here. I'll hold the ladder. You do the letters. I'll tell you when they're wonky, which will be always. || 给我吧。我扶梯子，你写字。歪了我就告诉你——估计会一直歪。
  narr: Under Odile's name, in gold, a little wonky: "& MINA". || 姑婆的名字底下，多了一行金色的字，有点歪：“& 米娜”。
  Lunet.Proud <: Wonky. I said so. It's perfect. Don't touch it. || 歪了吧，我就说。挺完美的，别动它。

scene C12Q2_Look say
  say: My name on a door. Not on a desk, not on a train ticket. On a door that I open every morning. It's a little wonky. Lunet was right. || 我的名字写在了门上。不是在办公桌上，也不是在车票上，是在一扇我每天早上都要打开的门上。有点歪。露妮说得对。

# --- Quest 3: the book (after quest 1, parallel with quest 2) ----------------------------------

quest C12Q3 cost=400 icon=Quest_Letter after=C12Q1
  name Pages by Post || 一页一页寄出去
  chain C12Q3_Hedda

scene C12Q3_Hedda phone
  header Boss: Inkwell Studio · online || 墨池工作室 · 在线
  Boss <: The proofs are back. Mina. The kiln page. I had to go and stand in the corridor. || 校样回来了。米娜，画窑的那一页，我看完只好跑到走廊上站了一会儿。
  me >: What are they calling it? They wouldn't tell me. || 书名定了吗？他们一直不肯告诉我。
  Boss <: "For Whoever Comes Next." Out in September. Your name on the front. And a small grey car on the back, exactly between two lines. || 《留给后来的人》。九月出版。封面印着你的名字。封底是一辆灰色小车，停在两条线正中间。
  me >: Wren's going to cry on a scone. || 雯恩要在司康上哭了。
  Boss <: I don't know what that means and I've decided not to ask. Send me a photo of the door. || 我不知道这是什么意思，也决定不问了。把那扇门拍张照片给我。
  button Send a photo of the door || 发送门的照片

# --- Quest 4: packing (after quest 2) -----------------------------------------------------------

quest C12Q4 cost=400 icon=Quest_Box after=C12Q2
  name A Ship's Cat || 一只船猫
  chain C12Q4_Shed

scene C12Q4_Shed chat
  bg Bg_NetShed
  Medo.Grumpy <: Life jacket. Whistle. Forty paper bags, for things. A spare hat. A spare spare hat. || 救生衣。哨子。四十个纸袋，装东西用。一顶备用帽子。一顶备用的备用帽子。
  me >: Medo, you're sailing for four months, not moving to the moon. || 梅伯伯，您这是出海四个月，又不是搬去月球。
  Medo.Smile <: I've never left the harbour, girl. Eighty-four years. I want to be ready for the moon. || 丫头，我这辈子没出过港口。八十四年了。我得做好去月球的准备。
  Medo.Grumpy <: The kiln's yours while I'm gone. Fire it once a month. Talk to it. It likes "good morning". || 我不在的时候，窑归你管。每个月烧一次。跟它说说话，它喜欢听“早上好”。
  me >: And Biscuit? || 那饼干呢？
  Medo.Smile <: Biscuit is in the basket. You can't see him. But he's there. He's always been there. || 饼干在篮子里。你看不见它，可它就在那儿。它一直都在。

# --- Quest 5: the Saucer sails (after quests 3 and 4) ------------------------------------------

quest C12Q5 cost=400 icon=Quest_Boat after=C12Q3|C12Q4
  name The Saucer Sails || 茶碟号起航
  chain C12Q5_Quay C12Q5_Wave

scene C12Q5_Quay chat
  narr: The first of May. The whole town is on the quay again, and this time nobody pretends to be there for the fish. || 五月一日。全镇的人又来到了码头上，这回谁也没装作是来买鱼的。
  bg Bg_Harbour
  Odile.Merry <: Don't cry, any of you, or I'll cry, and I'll have to do it on Medo, and he's wearing a life jacket. It squeaks. || 你们谁都不许哭，不然我也要哭，我就只能趴在老梅身上哭，可他穿着救生衣，一碰就吱吱响。
  Corala.Worried <: I'm not crying. I've got glitter in my eye. It's a Pebblecove tradition. || 我没哭。是亮片进眼睛了。这是卵石湾的传统。
  Odile.Wistful <: Mina. Come here. I went away for forty years because I was frightened that if I stayed, it would all be finished. || 米娜，过来。我出去了四十年，是因为我怕一旦留下来，一切就都结束了。
  Odile.Merry <: And you stayed, and look. Nothing's finished. It's just begun. That's the trick nobody tells you. || 可你留下了，你瞧——什么都没结束，一切才刚刚开始。这个窍门，从来没人告诉过你。
  option "Go and see the world. We'll be here." || “去看世界吧，我们都在这儿。”
    me >: Go and see the world. Both of you. We'll be here when you get back. I'll be here. || 去看世界吧，你们俩。等你们回来，我们都在。我也在。
    Medo.Smile <: She will, too. Look at her. She's got her staying face on. || 她真会在的。瞧她，一脸要留下来的样子。
  option "Send postcards. Actually post them." || “记得寄明信片，真的寄出来。”
    me >: Send postcards. And post them. Don't hide them behind anything. || 记得寄明信片。真的寄出来，别藏在什么东西后面。
    Odile.Merry <: First class, darling. Every one. Medo's in charge of stamps. He's bought four hundred. || 全寄特快，亲爱的。每一张都寄。邮票归老梅管，他买了四百张。
  join

scene C12Q5_Wave say
  say: The little blue sail goes out past the lighthouse, tacking like it's late for something. From the stern, a hat waves. Then a second hat. Then, for one second, something orange with a tail. || 那面蓝色的小帆驶过灯塔，抢风抢得像在赶时间。船尾有一顶帽子在挥，接着又是一顶。然后，有那么一秒钟，冒出来一团橘色的、带尾巴的东西。
  say: Biscuit. That was Biscuit. I saw him. Nobody is ever going to believe me. || 饼干。那是饼干。我看见它了。谁都不会信的。

# --- Quest 6: summer clothes (after quest 5) ---------------------------------------------------

quest C12Q6 cost=400 icon=Quest_Dress after=C12Q5
  name Something with Glitter || 带亮片的衣服
  chain C12Q6_Corala C12Q6_Top C12Q6_Accessory C12Q6_Shoes

scene C12Q6_Corala chat
  bg Bg_CupOpen
  Corala.Happy <: June! Pip's train is on Saturday! I've made a sign! No — you've made a sign. I've made the glitter. || 六月了！小豆的火车周六到！我做好牌子了！不对，是你做牌子，我负责撒亮片。
  me >: Corala. Do you remember what I said to you on the platform? Two summers ago? || 珂拉，你还记得我在站台上跟你说过什么吗？两年前？
  Corala.Happy <: "I'm only staying for the summer." || “我就待一个夏天。”
  me >: It's been a very long summer. || 这个夏天可真长啊。
  Corala.Happy <: I told you. Sometimes it goes on for years. Now wear something that goes with glitter. Everything goes with glitter. || 我早说过了，有时候一过就是好几年。好了，穿件配得上亮片的衣服。其实什么都配得上亮片。

scene C12Q6_Top choose Top|2$3$4

scene C12Q6_Accessory replace Accessory|3

scene C12Q6_Shoes replace Shoes|2

# --- Quest 7: platform two (after quest 6) ------------------------------------------------------

quest C12Q7 cost=400 icon=Quest_Flower after=C12Q6
  name Platform Two || 二号站台
  chain C12Q7_Station

scene C12Q7_Station chat
  narr: The 9:52 sighs into Pebblecove and lets out one passenger, a yellow bucket and a great deal of excitement. || 九点五十二分的列车喘着气停进卵石湾，放下一位乘客、一只黄桶，还有一大口兴奋劲儿。
  bg Bg_Harbour
  Pip.Cheeky <: TILE LADY! You made a sign! It's got glitter on it! It's got too much glitter on it! || 拼瓷片的阿姨！你做了牌子！上面有亮片！亮片撒得也太多了吧！
  me >: It's a Pebblecove tradition. Do you still have your notebook? || 这是卵石湾的传统。你的本子还在吗？
  Pip.Cheeky <: You have it. I left it on purpose. So you'd have to answer question one hundred. Did you? || 在你那儿。我是故意落下的，好让你非得回答第一百个问题不可。你答了吗？
  option Show her the ticked box || 给她看打好的勾
    me >: Look. || 你看。
    narr: Next to the box, in pencil, "trying" has been rubbed out. In the box, in ink: a tick. || 框旁边铅笔写的“努力中”已经擦掉了。框里，用墨水打了一个勾。
    Pip.Teary <: In INK. You can't take ink back. || 用的是墨水！墨水写了就不能反悔了。
  option Tell her to ask again || 让她再问一遍
    me >: Ask me again. Out loud. I want to hear it. || 你再问一遍。大声问，我想听。
    Pip.Cheeky <: Question one hundred! Will the tile lady be here next summer? || 第一百个问题！明年夏天，拼瓷片的阿姨还在吗？
    me >: Yes. And the one after that. Write it in pen. || 在。后年也在。用钢笔写上吧。
  join
  Pip.Cheeky <: Good. Now. Where's my square? I've brought version twelve. It has a dragon AND a cat. || 很好。那么，我的那一格在哪儿？我带了第十二版，有龙，还有猫。

# --- Quest 8: the last square (after quest 7) --------------------------------------------------

quest C12Q8 cost=400 icon=Quest_Tile after=C12Q7
  name The Last Square || 最后一格
  chain C12Q8_Wall C12Q8_Makeup C12Q8_Reveal C12Q8_Finished

scene C12Q8_Wall chat
  bg Bg_Scaffold
  narr: A week later. The steel frame, twenty tiles by twenty, is full: a dragon, a cat with an orange tail, a yellow bucket, and a small figure with a braided crown holding a sign. || 一个星期后。那个二十乘二十片的不锈钢框填满了：一条龙，一只橘色尾巴的猫，一只黄桶，还有一个编着辫子皇冠、举着牌子的小人。
  Pip.Cheeky <: That's you. With the sign. I gave you a crown because you're the tile lady. It's a rank. || 那是你，举着牌子的那个。我给你画了个皇冠，因为你是拼瓷片的阿姨。这是个头衔。
  Wren.Amused <: The last tile. Who's putting it in? || 最后一片。谁来贴？
  Pip.Cheeky <: Both of us. I press, she counts. Slowly, this time. || 我们俩一起。我按，她数。这回慢慢数。
  me >: One. Two. Three. … Ten. || 一。二。三。……十。
  Wren.Stern <: It's level. || 平的。
  Wren.Amused <: The wall is finished. Don't cheer. Oh, go on, then. || 墙完成了。别欢呼。……算了，欢呼吧。

scene C12Q8_Makeup choose Makeup|1$2$3

scene C12Q8_Reveal reveal

scene C12Q8_Finished chat
  bg Bg_Clifftop
  narr: That evening, from the cliff path, the whole wall catches the last of the sun: forty years of broken cups, a year of new ones, and a dragon. || 那天傍晚，从崖顶小路望下去，整面墙都映着夕阳：四十年的碎杯子，一年新烧的瓷片，还有一条龙。
  Tavin.Calm <: Odile's postcard came. From somewhere with dolphins. It says "Is it finished?" That's all. || 奥黛的明信片到了，从一个有海豚的地方寄来的。上面只写着：“拼完了吗？”就这一句。
  Corala.Happy <: Tell her yes! Tell her in glitter! || 告诉她拼完了！用亮片写！
  Lunet.Warm <: Tell her it's finished and you're still here. That's what she's actually asking. || 告诉她墙拼完了，你也还在。她其实问的是这个。
  me >: It's finished. And I'm still here. || 墙拼完了。我还在。
  Tavin.Shy <: I'm going to take a photograph now. Is that all right? || 我现在想拍张照片。可以吗？
  me >: Take a photograph. I'm not going anywhere. || 拍吧。我哪儿也不去。

scene C12_End phone
  lock 7:15|Sunday, 20 June || 7:15|6月20日 星期日
  notify Odile: A postcard with a dolphin on it, first class, from very far away. || 一张印着海豚的明信片，特快专递，来自很远很远的地方。
  button Turn it over || 翻到背面
  header Odile: aboard the Saucer · online || 茶碟号上 · 在线
  Odile <: Tavin sent the photograph. The wall, and you in front of it, in the middle of the picture. Darling. I cried on a dolphin. || 塔文把照片发来了。那面墙，还有墙前面的你，站在照片正中间。亲爱的，我趴在一头海豚身上哭了。
  Medo <: She did. The dolphin didn't mind. Biscuit minded. || 是真的。海豚不介意，饼干介意。
  Odile <: Coming home for autumn. Keep a cup warm for us. Two cups. One with a chip in it. || 秋天回家。给我们留两杯热茶。其中一只杯子要带缺口的。
  me >: There'll always be a cup for you. Both of you. They're labelled. || 永远给您二位留着。两只都留着，已经贴好标签了。
  me >: "For whoever comes next." || “留给后来的人。”
  button The end · See you next summer || 全剧终 · 明年夏天见
