# Chapter 10 — The Long Middle. October and November; three days in the city, rain on the scaffold, and a year in photographs.

chapter 10
  title The Long Middle || 最难熬的中段
  main Mina
  dress initbg=Room_Chapter3 tilebg=Tile_Chapter3 clothing=Clothing_3 makeup=Makeup_3 body=Doll_Chapter3 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=1100 Currency_003=150
  start C10_Start
  end C10_End

scene C10_Start chat
  narr: Monday, 5 October. The 8:52 to the city. Mina has one small bag, a folder of photographs and a very large feeling in her stomach. || 10月5日，星期一。开往城里的八点五十二。米娜只带了一个小包、一夹子照片，还有胃里一团沉甸甸的感觉。
  bg Bg_Harbour
  Corala.Worried <: Three days. Three. I've counted them on my fingers. I've got fingers left over. That's how few it is. || 三天。就三天。我掰着手指头数过了，手指头还剩好几根。就这么少。
  me >: I'll be back Thursday. Water the peach tea. || 我周四就回来。记得给蜜桃茶浇水。
  Corala.Happy <: You don't water tea. …I'll water it. Go on. Go and be famous. Come back un-famous. || 茶哪用浇水。……好吧，我浇。去吧，去出名吧。回来的时候别太有名就行。

# --- Quest 1: the city ---------------------------------------------------------------------------

quest C10Q1 cost=370 icon=Quest_Letter
  name Three Days in the City || 进城三天
  chain C10Q1_Phone

scene C10Q1_Phone phone
  lock 22:40|Monday, 5 October || 22:40|10月5日 星期一
  notify Post: Wall update: square 61 is in! Photo: T. Marr. Grout: everyone. || 港墙进度：第61格已贴好！摄影：塔文。勾缝：全体。
  notify Medo: Biscuit sat in your chair. Don't read anything into it. || 饼干坐了你的椅子。别多想。
  button Open messages || 查看消息
  header Post: 231 members · 17 online || 231位成员 · 17人在线
  me >: The city is very loud. Nobody has said good morning to me all day. A man walked into me and said sorry to his phone. || 城里好吵。一整天没人跟我说早上好。有个人撞了我，然后对着他的手机说了声对不起。
  Lunet <: Welcome to the rest of the world. It's why I moved to a fishing village. || 欢迎来到外面的世界。所以我才搬到渔村来。
  Tavin <: The square looks wrong without you in the window. The light's fine. It's just wrong. || 橱窗里没有你，广场看着就不对劲。光线没问题，就是不对劲。
  Wren <: Square 61 is level. Thought you'd want to know. || 第61格是平的。觉得你会想知道。
  Pip <: Auntie Corala sent me a photo. Is that Biscuit's TAIL in the corner??? || 珂拉姑姑给我发了张照片。角落里那个是饼干的尾巴吗？？？
  Medo <: No. || 不是。

# --- Quest 2: Inkwell (after quest 1, parallel with quest 3) -----------------------------------

quest C10Q2 cost=370 icon=Quest_Pencil after=C10Q1
  name The Better Chair || 更好的椅子
  chain C10Q2_Desk C10Q2_Meeting

scene C10Q2_Desk say
  say: Inkwell Studio. My old desk, by the window with a view of another window. Hedda kept my mug. The chair is better. It's a very good chair. || 墨池工作室。我原来那张桌子，窗外是另一扇窗。赫达还留着我的杯子。椅子确实换了更好的。是把非常好的椅子。
  say: I sat in it for ten minutes and drew the harbour from memory. Every boat. Dottie twice. || 我在上面坐了十分钟，凭记忆画了整个港口。每一条船都画了，多蒂号画了两遍。

scene C10Q2_Meeting phone
  header Boss: Inkwell Studio · online || 墨池工作室 · 在线
  Boss <: I showed them your harbour. The one you just drew from memory. On the back of my lunch menu. || 我把你刚才凭记忆画的港口给他们看了。画在我午饭菜单背面的那张。
  Boss <: They said, and I quote: "Whoever drew this is not going to draw it in our studio." || 他们的原话是：“能画出这张图的人，不会在我们的工作室里画它。”
  me >: Is that a no? || 这是不行的意思？
  Boss <: It's a yes, you idiot. Draw it there. Send pages monthly. They want the first ones by Christmas. || 这是同意，你个傻瓜。去那儿画吧。每个月寄稿子过来，圣诞节前要第一批。
  me >: Hedda. Thank you. || 赫达。谢谢你。
  Boss <: Don't thank me. Keep the chair. I'm sending it to you. It's the least I can do, and the heaviest. || 别谢我。椅子你拿走吧，我给你寄过去。这是我能做的最少的一件事，也是最重的一件。

# --- Quest 3: meanwhile (after quest 1, parallel with quest 2) ---------------------------------

quest C10Q3 cost=380 icon=Quest_Tile after=C10Q1
  name Meanwhile, on the Scaffold || 与此同时，脚手架上
  chain C10Q3_Town

scene C10Q3_Town chat
  bg Bg_Scaffold
  narr: Pebblecove, Wednesday. Rain. Three people on the scaffold, none of them Mina. || 卵石湾，星期三。下雨。脚手架上站着三个人，没有一个是米娜。
  Wren.Stern <: We're behind. Two squares behind. It's the rain and it's the map. Nobody reads the map like she does. || 进度落后了，落后两格。一是下雨，二是那张图。谁也没她看得懂。
  Corala.Worried <: What if she likes it there? What if she sits in the better chair and just… stays sat? || 万一她在那儿待得舒服了呢？万一她往那把好椅子上一坐，就……再也不起来了呢？
  Medo.Grumpy <: She won't. || 她不会的。
  Corala.Worried <: How do you know? || 你怎么知道？
  Medo.Smile <: Because she left her sea glass on the counter. The whole jar. You don't leave your sea glass. || 因为她把海玻璃留在柜台上了。一整罐。谁会把自己的海玻璃留下来。
  Wren.Amused <: That's not engineering. But I'll allow it. || 这不科学。不过我接受。

# --- Quest 4: the train home (after quests 2 and 3) --------------------------------------------

quest C10Q4 cost=380 icon=Quest_Key after=C10Q2|C10Q3
  name The 8:52, the Other Way || 反方向的八点五十二
  chain C10Q4_Station

scene C10Q4_Station chat
  narr: Wednesday evening, a day early. Pebblecove station, one platform, one bench, and one florist who has run the whole way from the square without a sign. || 周三傍晚，提前了一天。卵石湾车站，一个站台，一张长椅，还有一位卖花的——她从广场一路跑过来，这回没拿牌子。
  bg Bg_Harbour
  Corala.Happy <: You're early! You're a day early! I didn't have time to make a sign! I've brought a flower! It's a fern! Probably! || 你提前回来了！提前了一整天！我都没来得及做牌子！我带了一朵花！是蕨类！大概吧！
  me >: They said yes. I can draw the book here. At the Cup. Next to the wall. || 他们同意了。我可以在这儿画。在小馆里画，就在墙边上。
  Corala.Happy <: MINA! || 米娜！！
  option Tell her she was never really leaving || 告诉她自己从没真想走
    me >: I was never going to stay there, Corala. I just had to go and find out I wasn't. || 珂拉，我本来就不会留在那儿。我只是得亲自去一趟，才知道自己不会。
    Corala.Worried <: That's the most Mina sentence anybody's ever said. I'm going to need a minute. || 这是我听过最像米娜说的一句话。我得缓一缓。
  option Ask about the wall first || 先问墙的进度
    me >: How far did you get? Don't lie. I'll check the map. || 贴到哪儿了？别骗我，我会对着图查的。
    Corala.Happy <: Two squares behind! Wren cried a bit. Out of efficiency. She said it was "structural". || 落后两格！雯恩哭了一小会儿，因为效率太低。她说这是“结构性的”。
  join
  Tavin.Shy <: Hi. I — the light on the platform is terrible. I'm going to take a photo anyway. || 嗨。我……站台上的光线糟透了。不过我还是要拍一张。

# --- Quest 5: rain (after quest 4, parallel with quest 6) --------------------------------------

quest C10Q5 cost=390 icon=Quest_Storm after=C10Q4
  name Rain Stops Play || 雨天停工
  chain C10Q5_Rain C10Q5_Wren

scene C10Q5_Rain say
  say: Rain for nine days. Square eighty-eight, eighty-nine, ninety. My fingers are numb. My back is a question mark. This is the part I usually leave. || 一连下了九天雨。第八十八格，八十九格，九十格。手指冻麻了，腰弯成了问号。按我以前的习惯，到这一步我就该撤了。
  say: The middle. Nobody writes songs about the middle. || 中段。从来没人给“中段”写歌。

scene C10Q5_Wren chat
  bg Bg_Scaffold
  Wren.Stern <: You should go in. You're shaking. I can do the grout on ninety alone. || 你该进去了，你在发抖。九十格的勾缝我一个人就行。
  me >: We're behind. Lantern Night is in five weeks. || 进度落后了。离灯笼夜只有五个星期了。
  option Keep working in the rain || 冒雨接着干
    me >: One more square. Then I'll go in. I promise. || 再贴一格，然后我就进去。我保证。
    Wren.Stern <: Fine. Then I'm staying too. You shouldn't be the only person who's this stubborn. || 行。那我也留下。这么犟的人，不该只有你一个。
    Wren.Amused <: Also, you've put that gull in upside down. || 还有，你把那只海鸥贴反了。
  option Go in and make tea for everyone || 进屋给大家泡茶
    me >: You're right. I'm going to make tea for everyone, and we'll do ninety tomorrow. Properly. || 你说得对。我去给大家泡茶，九十格明天再好好贴。
    Wren.Amused <: A sensible decision about rest. From you. I'm going to put that in a report. || 你居然在休息这件事上做了个明智的决定。我要把这写进报告里。
  join

# --- Quest 6: the half cup (after quest 4, parallel with quest 5) ------------------------------

quest C10Q6 cost=400 icon=Quest_Cup after=C10Q4
  name The Half Cup || 半杯
  chain C10Q6_Lunet C10Q6_Dress C10Q6_Hair

scene C10Q6_Lunet chat
  bg Bg_Square
  Lunet.Proud <: I have an idea and you're going to say yes, because it's mine. || 我有个主意，你会答应的，因为是我想的。
  me >: Go on. || 说吧。
  Lunet.Warm <: Both cafés close on Saturdays until the wall's done. We open one stall by the scaffold. Your tea, my coffee. Everyone who grouts gets fed. || 墙修好之前，两家店每个周六都关门。我们在脚手架旁边合开一个摊子。你的茶，我的咖啡。来勾缝的人都管饭。
  Lunet.Proud <: I've already painted the sign. "The Half Cup". Half Halfmoon, half Mended Cup. I'm very clever. || 招牌我都画好了：“半杯”。一半半月，一半补杯。我真是太聪明了。
  me >: Lunet. Your queue. || 露妮，你的长队怎么办？
  Lunet.Warm <: My queue can come and grout. It's good for them. Wear something I can stand next to. || 让排队的人都来勾缝。对他们有好处。穿件能配得上站在我旁边的衣服。

scene C10Q6_Dress choose Dress|1$3$4

scene C10Q6_Hair replace Hair|3

# --- Quest 7: photographs (after quests 5 and 6) ------------------------------------------------

quest C10Q7 cost=400 icon=Quest_Camera after=C10Q5|C10Q6
  name A Year in Photographs || 一年的照片
  chain C10Q7_Shed

scene C10Q7_Shed chat
  bg Bg_NetShed
  narr: The net shed, a Sunday night. Tavin has hung a sheet from the beams and borrowed the school's projector. || 网棚，一个星期天的夜晚。塔文在房梁上挂了一块床单，还借来了学校的投影仪。
  Tavin.Calm <: One photo a week. Since the station. I didn't plan it. I just noticed I was doing it. || 每周一张。从车站那天开始。我没打算这么拍，只是后来发现自己一直在拍。
  narr: The smoke cloud. The bake-off. The storm. The crack. Lantern Night. Spring. The scaffold. And in every single one, somewhere, Mina. || 那团浓烟。烘焙大赛。风暴。裂缝。灯笼夜。春天。脚手架。每一张照片里，总能在某个地方找到米娜。
  me >: I look different in every one. || 每一张里的我都不一样。
  Tavin.Shy <: You look more here in every one. I don't know how else to say it. You look more here. || 每一张里，你都更像是属于这里了。我不知道该怎么说，就是更“在这儿”了。
  option Kiss him || 吻他
    me >: Tavin. Come here. || 塔文，过来。
    narr: The projector clicks on to the next photograph, which is of a gull, and nobody looks at it for some time. || 投影仪“咔嗒”一声切到下一张——是一只海鸥——好一阵子，谁也没去看它。
    Tavin.Shy <: That — that was a good photograph. I mean — that wasn't a photograph. I mean — yes. || 那……那张照片真好。我是说……那不是照片。我是说……嗯。
  option Ask for a copy of the first one || 讨要第一张照片
    me >: Can I have the first one? The smoke one? I want to put it over the counter. || 第一张能给我吗？冒烟的那张？我想挂在柜台上方。
    Tavin.Calm <: It's yours. It was always yours. I printed two. One's in my wallet. That's a secret. Don't tell Pip. || 给你。它本来就是你的。我洗了两张，一张在我钱包里。这是秘密，别告诉小豆。
  join

# --- Quest 8: square one hundred (after quest 7) -----------------------------------------------

quest C10Q8 cost=400 icon=Quest_Tile after=C10Q7
  name Square One Hundred || 第一百格
  chain C10Q8_Shoes C10Q8_Reveal C10Q8_Wall

scene C10Q8_Shoes replace Shoes|3

scene C10Q8_Reveal reveal

scene C10Q8_Wall chat
  bg Bg_Scaffold
  Wren.Stern <: Square one hundred. Twelve to go. We're back on schedule. Don't cheer. …Fine. Cheer a little. || 第一百格。还剩十二格。进度追回来了。别欢呼。……好吧，小声欢呼一下。
  Corala.Happy <: Twelve! Twelve is nothing! Twelve is a dozen eggs! || 十二格！十二算什么！十二就是一打鸡蛋！
  Medo.Grumpy <: Eleven. The last one's Pip's. Nobody touches Pip's square. || 十一格。最后那一格是小豆的。谁也不许碰小豆那一格。

scene C10_End phone
  lock 19:20|Friday, 30 October || 19:20|10月30日 星期五
  notify Odile: I've done something. Don't be cross. || 我做了件事。别生气。
  button Read || 阅读
  header Odile: at the post office · online || 在邮局 · 在线
  Odile <: I posted it. The letter from 1979. First class. To the net shed. It'll arrive tomorrow morning. || 我寄出去了。一九七九年的那封信。特快专递，寄到网棚。明天早上就到。
  me >: You posted it? You live four doors away! || 您寄出去了？您家离网棚才隔四个门啊！
  Odile <: Darling, some things have to come by post. Otherwise you just say them, and then where are you? || 亲爱的，有些东西就得走邮局。不然就只能当面说出口，那还得了？
  Odile <: Tell no one. Tell Corala. No — tell no one. || 谁都别告诉。告诉珂拉吧。不对……谁都别告诉。
  button Tell no one || 谁都不告诉
