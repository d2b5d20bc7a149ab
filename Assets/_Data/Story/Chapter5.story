# Chapter 5 — Odile Comes Home. Spring; Odile sails in on the Saucer, and a woman with a clipboard brings news about the wall.

chapter 5
  title Odile Comes Home || 奥黛回家了
  main Mina
  dress initbg=Room_Chapter2 tilebg=Tile_Chapter2 clothing=Clothing_2 makeup=Makeup_2 body=Doll_Chapter2 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=800 Currency_003=100
  start C5_Start
  end C5_End

scene C5_Start phone
  lock 6:40|Monday, 16 March || 6:40|3月16日 星期一
  notify Odile: Passed the Azores. Passed a whale. The whale was faster. || 过了亚速尔群岛，又超了一头鲸。不对，是鲸超了我。
  notify Odile: Pebblecove on Thursday, tide willing. Tell no one. Tell Corala, so everyone knows. || 顺利的话周四到卵石湾。谁都别告诉。告诉珂拉就行，反正她会告诉所有人。
  button Open messages || 查看消息
  header Odile: at sea · 212 miles to go || 海上 · 距离卵石湾还有212海里
  me >: THURSDAY? Aunt Odile, the Cup isn't ready! I haven't dusted the top shelf since November! || 周四？姑婆，小馆还没收拾好！顶层那排架子我从十一月起就没擦过！
  Odile <: Nobody has dusted the top shelf since 1994, darling. It's load-bearing dust. || 亲爱的，那排架子从1994年起就没人擦过。那层灰是承重的。
  Odile <: One more thing. Has Medo said anything? About me? Don't answer that. Yes, answer it. || 还有件事。老梅提过我没有？……别回答。算了，还是回答吧。
  me >: He asked if your boat has a proper anchor. Twice. || 他问您的船有没有像样的锚。问了两遍。
  Odile <: Ha! That's practically a love letter. See you Thursday. ⛵ || 哈！这在他那儿就算情书了。周四见。⛵

# --- Quest 1: getting ready -------------------------------------------------------------------

quest C5Q1 cost=300 icon=Quest_Broom
  name Load-Bearing Dust || 承重的灰
  chain C5Q1_Shelf C5Q1_Hair C5Q1_Think

scene C5Q1_Shelf chat
  bg Bg_CupOpen
  Corala.Happy <: I heard! Thursday! I've told nobody. I've told about nine people. It's under control. || 我听说了！周四！我谁也没告诉。也就告诉了九个人吧。局势可控。
  me >: Corala, she's going to walk in and see everything I've changed. The new chairs. The menu. The peach tea. || 珂拉，她一进门就会看见我改过的所有东西。新椅子、新菜单，还有蜜桃茶。
  Corala.Worried <: You think she'll mind? || 你怕她不高兴？
  me >: I think she'll be nice about it, which is worse. || 我怕她客客气气的，那更要命。
  Corala.Happy <: She gave you the key, Mina. You don't give someone a key and then check their chairs. Hair up. Ladder. Go. || 米娜，钥匙都给你了。谁会把钥匙交出去，再回来查人家的椅子？头发扎好，搬梯子，上。

scene C5Q1_Hair replace Hair|2

scene C5Q1_Think say
  say: Top shelf: a teapot shaped like a cabbage, three postcards from 1994 and a note in Odile's writing. "Told you it was load-bearing." || 顶层架子上：一只白菜形状的茶壶、三张1994年的明信片，还有一张姑婆写的字条：“早说了，这灰是承重的。”

# --- Quest 2: the Saucer comes in (after quest 1) -----------------------------------------------

quest C5Q2 cost=300 icon=Quest_Boat after=C5Q1
  name A Boat Called the Saucer || 一条叫茶碟号的船
  chain C5Q2_Quay C5Q2_Odile

scene C5Q2_Quay chat
  narr: Thursday, eleven in the morning. Half of Pebblecove is on the quay pretending to be there for the fish. || 周四上午十一点。半个卵石湾的人都挤在码头上，装作是来买鱼的。
  bg Bg_Harbour
  Tavin.Calm <: There. The little blue sail past the lighthouse. She's tacking like she's late for something. || 看那儿，灯塔那边那面蓝色的小帆。她抢风抢得跟赶时间似的。
  Corala.Happy <: Everybody act natural! Medo, stop hiding behind the bollard. We can all see your hat. || 大家自然点！老梅，别躲在缆桩后面了，你的帽子大家都看得见。
  Medo.Grumpy <: I'm not hiding. I'm inspecting the bollard. Somebody has to. || 我没躲。我在检查缆桩。总得有人检查。

scene C5Q2_Odile chat
  bg Bg_Harbour
  Odile.Merry <: Mina! Darling! Look at you! You look like someone who lives here! || 米娜！亲爱的！瞧瞧你！你看着就像本地人了！
  me >: Aunt Odile. You're real. You're not a postcard. || 姑婆。您是真的。不是明信片。
  Odile.Merry <: Eighty-two, sunburnt and slightly real. Help me off this thing, my knees stayed in Lisbon. || 八十二岁，晒得黢黑，勉强算真的吧。扶我下船，我的膝盖落在里斯本了。
  option Hug her on the gangplank || 在跳板上就抱住她
    me >: Come here. I don't care if we both fall in. || 过来。掉海里我也认了。
    Odile.Wistful <: Oh. Oh, that's a proper hug. You used to hug like that when you were six. Then you got busy. || 哎呀。这才叫拥抱。你六岁的时候就这么抱我，后来就忙起来了。
  option Ask about the whale || 先问那头鲸
    me >: First things first. Was the whale really faster? || 先说正事。那头鲸真的比您快？
    Odile.Merry <: Much faster. And ruder. It looked at me like Medo does. || 快多了。还没礼貌。它看我的眼神，跟老梅一模一样。
  join
  Odile.Merry <: Now. Where is he? I know he's behind that bollard. It's a very thin bollard. || 好了，他人呢？我知道他在那根缆桩后面。那根缆桩可细得很。

# --- Quest 3: Odile and Lunet (after quest 2, parallel with quest 4) -----------------------------

quest C5Q3 cost=310 icon=Quest_Letter after=C5Q2
  name Forty Letters || 四十封信
  chain C5Q3_Square C5Q3_Letters

scene C5Q3_Square chat
  bg Bg_Square
  Lunet.Proud <: So. You're back. I'm very busy. I have a queue. || 哟，回来了。我很忙的，我这儿还排着队呢。
  Odile.Wistful <: You do have a queue. It goes round the fountain. I saw it from the sea. || 是啊，你的队都绕到喷泉那边了。我在海上就看见了。
  Lunet.Proud <: Twice round, on Saturdays. || 周六能绕两圈。
  Odile.Wistful <: I owe you forty letters, Lunet. I wrote every one. I just never posted them. || 露妮，我欠你四十封信。每一封我都写了，就是一封也没寄出去。
  narr: Odile takes a bundle out of her bag, tied with fishing line. Forty envelopes, all addressed, all stamped, all a little salty. || 姑婆从包里掏出一捆信，用钓鱼线扎着。四十个信封，地址写好了，邮票贴好了，全都带着一点海盐味儿。
  Lunet.Proud <: …That's a lot of stamps. || ……邮票倒是贴了不少。

scene C5Q3_Letters chat
  bg Bg_Square
  Lunet.Warm <: …Why didn't you post them? || ……那为什么不寄？
  Odile.Wistful <: Because you'd have written back "come home", and I'd have come. And I wasn't finished being away. || 因为你一回信就会说“回来吧”，而我一定会回来。可我那时还没走够。
  Lunet.Proud <: I'd have written "your tart recipe has a mistake in it". Which it does. || 我才不会。我会写“你的挞方子有个错误”。它确实有。
  Odile.Merry <: It does NOT. || 胡说！才没有！
  Lunet.Warm <: Salt in the plums as well, just a pinch. I'll show you. Tuesday. Don't be late. || 李子里也要放盐，一小撮就够。周二我做给你看。别迟到。
  me >: Did you two just make up? || 你们俩……这就和好了？
  Lunet.Proud <: Nobody made anything up. We're having a technical disagreement about plums. || 谁和好了？我们只是在李子问题上存在技术分歧。

# --- Quest 4: Medo hides (after quest 2, parallel with quest 3) ---------------------------------

quest C5Q4 cost=310 icon=Quest_Teapot after=C5Q2
  name The Net Shed || 网棚
  chain C5Q4_Shed C5Q4_Dress C5Q4_Shoes

scene C5Q4_Shed chat
  bg Bg_NetShed
  narr: The net shed smells of tar, clay and cat. Medo's potter's wheel stands by the window; nets hang from the beams like grey clouds. || 网棚里一股柏油、陶土和猫的味道。老梅的拉坯机摆在窗边，渔网从梁上垂下来，像一团团灰色的云。
  Medo.Grumpy <: If she sent you, I'm not in. If she didn't send you, I'm also not in. || 要是她让你来的，我不在。不是她让你来的，我也不在。
  me >: Medo. She's been back six hours. You've "not been in" for six hours. || 梅伯伯，她回来六个钟头了。您也“不在”了六个钟头。
  Medo.Grumpy <: I've been busy. Making cups. Somebody in this town has to make cups and not just break them. || 我忙着呢。做杯子。这镇上总得有人做杯子，而不是光会摔。
  me >: She asked about you before she asked about the tea room. || 她问茶馆之前，先问的是您。
  Medo.Smile <: …Did she. Hm. Well. That's her business. || ……是吗。哼。那是她的事。
  Medo.Grumpy <: Tell her supper. Friday. Here. If she wants. I'm not asking. You're asking. || 跟她说，周五，晚饭，在这儿。她愿意的话。不是我请的，是你请的。
  me >: Then I'd better look like someone who arranges suppers. || 那我得打扮得像个张罗饭局的人才行。

scene C5Q4_Dress choose Dress|1$2$3

scene C5Q4_Shoes replace Shoes|1

# --- Quest 5: a spring morning (after quest 3) ---------------------------------------------------

quest C5Q5 cost=320 icon=Quest_Flower after=C5Q3
  name Sea Pinks || 海石竹
  chain C5Q5_Cliff C5Q5_Tavin

scene C5Q5_Cliff chat
  bg Bg_Clifftop
  narr: The cliff path above the town, where the sea pinks come out all at once in March, as if somebody had given them a signal. || 小镇上方的崖顶小路。一到三月，海石竹一夜之间全开了，像是有人给它们发了信号。
  Odile.Merry <: I used to walk up here every morning. Medo said it was to look at the sea. It was to look at the town. || 我以前每天早上都爬上来。老梅说我是来看海的。其实我是来看小镇的。
  me >: From up here the wall looks tiny. You can see my square. || 从这儿看，那面墙好小。我那一格都看得见。
  Odile.Wistful <: I can see your queue, for Lunet. I laughed so much I had to sit on a gull. || 我还看见你给露妮画的那条长队了。我笑得一屁股坐在一只海鸥身上。
  Odile.Merry <: You finished it, darling. Forty years I worked on that wall, and you finished it in a summer. || 亲爱的，是你把它拼完的。我在那面墙上忙活了四十年，你一个夏天就拼完了。
  me >: A summer and an autumn. And Lantern Night. || 一个夏天加一个秋天。还有灯笼夜。

scene C5Q5_Tavin chat
  bg Bg_Clifftop
  Tavin.Shy <: Oh — hello. I didn't know anyone — I was taking pictures of the flowers. For the Post. Not for me. || 啊……你们好。我不知道有人在……我在拍花。给周报拍的，不是给我自己。
  Odile.Merry <: Tavin Marr. You used to be four feet tall and frightened of my cabbage teapot. || 塔文·马尔。你以前才这么高，还怕我那只白菜茶壶。
  Tavin.Calm <: I'm still frightened of it. I just hide it better. || 现在也怕。只是藏得比较好。
  Odile.Merry <: And you two are a thing now, I hear. Corala told the whole Atlantic. || 听说你们俩在一起了？珂拉都广播到大西洋了。
  option "We're a thing." || “我们在一起了。”
    me >: We're a thing. A slow thing. With a lot of soup. || 在一起了。慢慢来的那种。汤喝了不少。
    Tavin.Shy <: A good thing. I mean — a very good thing. I'm going to photograph a flower now. || 很好的那种。我是说……非常好。我现在要去拍一朵花了。
  option "Define 'thing'." || “什么叫‘在一起’？”
    me >: Define "thing". || 您先说说，什么叫“在一起”。
    Odile.Merry <: He's gone the colour of a sea pink, darling. That's the definition. || 亲爱的，他的脸都红得像海石竹了。这就是定义。
  join

# --- Quest 6: the clipboard (after quest 4) -----------------------------------------------------

quest C5Q6 cost=330 icon=Quest_Pencil after=C5Q4
  name The Woman with the Clipboard || 拿写字板的女人
  chain C5Q6_Wren

scene C5Q6_Wren chat
  bg Bg_Harbour
  narr: A small grey car parks on the quay, exactly between two lines. A woman gets out with a clipboard, a tape measure and a hard hat she puts on at once. || 一辆灰色的小车停在码头上，不偏不倚，正好停在两条线中间。下车的女人拿着写字板和卷尺，一下车就把安全帽戴上了。
  Wren.Stern <: Wren Holloway, county harbour engineer. Which of you is responsible for the wall? || 我是雯恩·霍洛韦，郡里的港口工程师。这面墙归谁管？
  me >: The mosaic? I suppose that's me. I did the last square. || 港墙？应该算我吧。最后一格是我拼的。
  Wren.Stern <: Not the mosaic. What's behind it. The sea wall. The one holding the harbour up. || 不是贴瓷片的那面。是它后面那堵：海堤。撑着整个港口的那堵。
  Wren.Stern <: The storm in September cracked more than tiles. I've been measuring since January. It moves four millimetres on a spring tide. || 九月那场风暴裂的可不只是瓷片。我从一月份就开始测，大潮的时候它会动四毫米。
  me >: Is four millimetres a lot? || 四毫米……很多吗？
  Wren.Stern <: For a wall, it's a tap dance. || 对一堵墙来说，这叫跳踢踏舞。

# --- Quest 7: the bad news (after quests 5 and 6) -----------------------------------------------

quest C5Q7 cost=340 icon=Quest_Tile after=C5Q5|C5Q6
  name Bad News, Measured Nicely || 量得很准的坏消息
  chain C5Q7_Plan C5Q7_Think C5Q7_Group

scene C5Q7_Plan chat
  bg Bg_CupOpen
  Wren.Stern <: The council will rebuild the sea wall this summer and autumn. Before the winter storms. That part isn't a question. || 郡里今年夏秋两季要重建海堤，赶在冬天的风暴之前。这一点没得商量。
  me >: And the mosaic? Forty years of broken cups? || 那墙上的瓷片呢？四十年的碎杯子呢？
  Wren.Stern <: It has to come off first. Every tile. Then it can go back on the new wall, if someone puts it back. || 得先全部拆下来，一片不剩。新墙砌好以后可以再贴回去——如果有人肯贴的话。
  Odile.Wistful <: Eleven thousand tiles, give or take. I know. I counted them on the boat, in my head, on the bad nights. || 一万一千片，上下差不了多少。我知道。在船上睡不着的夜里，我在脑子里一片片数过。
  Wren.Amused <: Eleven thousand two hundred and six. I counted them too. With a torch. People thought I was a burglar. || 一万一千二百零六片。我也数过，打着手电筒数的。别人还以为我是小偷。
  me >: So the wall we just finished has to come down, and go up again. || 所以我们刚拼完的墙，得拆了再拼一遍。
  Wren.Stern <: Yes. I'm sorry. I'm not good at saying sorry. I'm better at load calculations. || 是的。很抱歉。我不太会道歉，我比较擅长算荷载。

scene C5Q7_Think say
  say: Eleven thousand two hundred and six tiles. I finished something for the first time in my life, and now it has to be finished again. || 一万一千二百零六片。我这辈子头一回把一件事做完，结果它还得再做一遍。
  say: The old me would already be checking train times. The old me can be quiet for a minute. || 换作以前的我，这会儿已经在查火车时刻表了。以前的我，先安静一会儿吧。

scene C5Q7_Group phone
  header Post: 221 members · Corala is typing… || 221位成员 · 珂拉正在输入…
  Corala <: EMERGENCY TOWN MEETING. The wall is coming down. Not a drill. Not a metaphor. || 全镇紧急会议！墙要拆了。不是演习，也不是比喻。
  Lunet <: Who's taking it down? If it's a stranger with a crowbar, I'm chaining myself to the lighthouse bit. || 谁来拆？要是哪个外人拿着撬棍来，我就把自己锁在画着灯塔的那块上。
  Medo <: Nobody touches a tile without a numbered bag. I've got bags. I've got forty years of bags. || 没有编号袋，谁也不许碰一片瓷片。袋子我有，四十年攒下来的袋子。
  Tavin <: I'll photograph every square before it comes off. So we know where everything goes back. || 拆之前我把每一格都拍下来，这样就知道每片该回哪儿了。
  me >: Then we take it down ourselves. Tile by tile. And we put it back ourselves. || 那我们自己拆。一片一片来。再自己贴回去。
  Wren <: Added by Corala. I have a schedule. You'll all hate it. Meeting at the Cup, seven o'clock. || 是珂拉把我加进群的。我有一份进度表，你们都会讨厌它。七点，补杯小馆，开会。

# --- Quest 8: supper in the net shed (after quest 7) --------------------------------------------

quest C5Q8 cost=340 icon=Quest_Star after=C5Q7
  name Supper in the Net Shed || 网棚里的晚饭
  chain C5Q8_Earrings C5Q8_Makeup C5Q8_Reveal C5Q8_Supper

scene C5Q8_Earrings replace Accessory|2

scene C5Q8_Makeup choose Makeup|1$2$3

scene C5Q8_Reveal reveal

scene C5Q8_Supper chat
  bg Bg_NetShed
  narr: Friday. Medo has swept the net shed, which nobody in Pebblecove has ever seen him do. There are three plates and a candle in a bottle. || 周五。老梅把网棚扫干净了——这事卵石湾谁也没见他干过。桌上摆着三只盘子，还有一根插在酒瓶里的蜡烛。
  Odile.Merry <: You swept. Medo. You swept for me. || 你扫地了。老梅。你为我扫地了。
  Medo.Grumpy <: I swept for the cat. He has allergies. || 是为了猫扫的。它过敏。
  Odile.Wistful <: Biscuit isn't allergic to anything. Biscuit once ate a candle. || 饼干什么都不过敏。饼干还吃过一根蜡烛呢。
  Medo.Smile <: You remember Biscuit. || 你还记得饼干。
  Odile.Wistful <: I remember everything, you old fool. That was always the trouble. || 我什么都记得，你这个老糊涂。麻烦就在这儿。
  me >: I'll… go and check on the soup. For about an hour. || 我……去看看汤。大概看一个钟头。

scene C5_End phone
  lock 23:05|Friday, 20 March || 23:05|3月20日 星期五
  notify Corala: Well?? How did supper go?? Did they kiss?? Did they fight?? Both?? || 怎么样？？晚饭吃得怎么样？？亲了吗？？吵了吗？？还是都有？？
  button Answer Corala || 回复珂拉
  header Corala: online || 在线
  me >: They talked about a cat for two hours. Then Medo walked her home. Then he walked himself home. Slowly. || 他们聊一只猫聊了两个钟头。然后老梅送她回家，再一个人慢慢走回去。
  Corala <: That's the most romantic thing that has ever happened in this town. || 这是本镇有史以来最浪漫的一件事。
  Corala <: Also! My niece Pip is coming for the whole summer. She's nine. She wants to meet "the tile lady". Brace yourself. || 还有！我侄女小豆要来过暑假，整个夏天。她九岁，说要见见“拼瓷片的阿姨”。做好心理准备。
  me >: I'm not a tile lady. || 我才不是什么拼瓷片的阿姨。
  Corala <: You have eleven thousand two hundred and six tiles to take down. You're the tile lady. || 你有一万一千二百零六片瓷片要拆。你就是拼瓷片的阿姨。
  button Goodnight || 晚安
