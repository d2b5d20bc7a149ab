# Chapter 8 — The Kiln in the Net Shed. Late summer; new tiles from Medo's kiln, Odile's trunk, and a letter from 1979.

chapter 8
  title The Kiln in the Net Shed || 网棚里的窑
  main Mina
  dress initbg=Room_Chapter3 tilebg=Tile_Chapter3 clothing=Clothing_3 makeup=Makeup_3 body=Doll_Chapter3 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=1000 Currency_003=130
  start C8_Start
  end C8_End

scene C8_Start chat
  narr: The net shed, eight in the morning. Two thousand eight hundred and one cracked tiles lie on the workbench like a very sad jigsaw. || 早上八点，网棚。两千八百零一片裂开的瓷片摊在工作台上，像一幅非常伤心的拼图。
  bg Bg_NetShed
  Wren.Stern <: We can put the good ones back. For the rest, we need two thousand eight hundred and one new tiles, the same size, by November. || 完好的可以贴回去。剩下的，我们需要两千八百零一片新瓷片，尺寸一样，十一月之前要到位。
  Corala.Worried <: Could we just break more cups? I have cups. Everybody has cups. || 我们再多摔点杯子不就行了？我有杯子，大家都有杯子。
  Medo.Grumpy <: Nobody is breaking a cup on purpose. Not in my lifetime. || 谁也不许故意摔杯子。我活着一天就不行。
  Medo.Smile <: We'll make them. There's a kiln behind the nets. It hasn't been fired since the year Odile left. || 我们自己做。渔网后面有座窑。自从奥黛走的那年起，就再没点过火。

# --- Quest 1 --------------------------------------------------------------------------------------

quest C8Q1 cost=350 icon=Quest_Box
  name Two Thousand Eight Hundred and One || 两千八百零一片
  chain C8Q1_Kiln

scene C8Q1_Kiln chat
  bg Bg_NetShed
  narr: Behind forty years of nets: a brick kiln the size of a small car, with a family of spiders who are not pleased to be evicted. || 四十年的渔网后面，藏着一座小汽车那么大的砖窑，里面住着一窝蜘蛛，对被赶出去这件事非常不满。
  me >: You had a kiln all this time? Medo, you could have made cups for the whole town! || 您一直有座窑？梅伯伯，您本来可以给全镇做杯子的！
  Medo.Grumpy <: I did make cups for the whole town. Who do you think they were breaking? || 全镇的杯子本来就是我做的。你以为他们摔的都是谁的杯子？
  Wren.Amused <: So the wall is made of your cups. || 所以这面墙，是用您的杯子拼的。
  Medo.Smile <: Half of it. I'd make them, they'd break them, she'd stick them on the wall. Forty years. It was a system. || 一半吧。我做，他们摔，她贴。四十年。这叫一条龙。

# --- Quest 2: Odile's trunk (after quest 1, parallel with quest 4) -------------------------------

quest C8Q2 cost=350 icon=Quest_Dress after=C8Q1
  name Odile's Trunk || 姑婆的箱子
  chain C8Q2_Trunk C8Q2_Switch C8Q2_Dress C8Q2_Shoes C8Q2_Look

scene C8Q2_Trunk chat
  bg Bg_CupOpen
  Odile.Merry <: You can't throw pots in Lunet's silk, darling. She'll hear it from across the square and come over with a lawyer. || 亲爱的，你总不能穿着露妮的真丝裙去拉坯吧。她在广场对面都能听见，会带着律师冲过来的。
  narr: Odile drags an old sea trunk out from under the stairs. Inside: fifty years of her clothes, folded in tissue paper and smelling of lavender and engine oil. || 姑婆从楼梯底下拖出一只旧海员箱。里面是她五十年来的衣服，用薄纸包着，一股薰衣草和机油的味道。
  me >: Aunt Odile. These are beautiful. Did you wear all these? || 姑婆，这些都太美了。您都穿过吗？
  Odile.Wistful <: Every one. On the wall, in the kiln, in the rain. That one I wore the night Medo asked me something, and I said "not yet". || 每一件都穿过。贴墙的时候穿，烧窑的时候穿，下雨天也穿。那一件，是老梅问我一件事的那天晚上穿的，我回答他“还不行”。
  me >: What did he ask? || 他问您什么了？
  Odile.Merry <: Try it on and stop asking questions. You're getting as bad as Pip. || 试试吧，别问了。你都快跟小豆一样了。

scene C8Q2_Switch setchapter 3

scene C8Q2_Dress choose Dress|1$2$4

scene C8Q2_Shoes replace Shoes|2

scene C8Q2_Look say
  say: Odile's clothes fit me as if she'd kept them for me. Maybe she did. She keeps everything, and then pretends she travels light. || 姑婆的衣服穿在我身上，合身得好像是专门给我留的。说不定真是。她什么都留着，却装作自己行李很少。

# --- Quest 3: the wheel (after quest 2) -----------------------------------------------------------

quest C8Q3 cost=360 icon=Quest_Cup after=C8Q2
  name Clay to the Elbows || 泥巴糊到胳膊肘
  chain C8Q3_Wheel C8Q3_Clay C8Q3_Washed

scene C8Q3_Wheel chat
  bg Bg_NetShed
  Medo.Grumpy <: Wet hands. Elbows in. Don't fight the clay. The clay's been here longer than you. || 手要湿，胳膊肘夹紧。别跟泥较劲。泥在这儿的年头比你长。
  me >: It's going wobbly. Medo. It's going very wobbly. || 它歪了。梅伯伯，它越来越歪了。
  Medo.Grumpy <: Because you're looking at the door. You always look at the door. Look at the clay. || 因为你老盯着门看。你总是盯着门。看泥巴。
  option Look at the clay || 盯着泥巴
    me >: Okay. Clay. Only clay. Hello, clay. || 好。泥巴。只看泥巴。你好呀，泥巴。
    narr: For one whole minute Mina doesn't think about anything else. A small, lopsided, perfectly good bowl rises under her hands. || 整整一分钟，米娜什么都没想。一只小小的、有点歪、但完全合格的碗，在她手底下立了起来。
    Medo.Smile <: There. That's the first thing you've made that you didn't want to run away from halfway. || 瞧。这是你头一回做东西，做到一半没想跑。
  option Ask why he never left Pebblecove || 问他为什么从没离开过卵石湾
    me >: Medo. Did you ever want to leave? Go with her? || 梅伯伯，您想过离开吗？跟她一起走？
    narr: The wheel slows. The clay, unattended, sags into something that looks like a very tired hat. || 转盘慢了下来。没人管的泥巴塌成了一团，像一顶非常疲惫的帽子。
    Medo.Grumpy <: Somebody had to stay and keep the kiln warm. Look. You've made a hat. Start again. || 总得有人留下来，守着窑别让它冷了。瞧，你做了顶帽子。重来。
  join
  narr: Mina wipes her face with the back of her hand, which is exactly the wrong thing to do with clay hands. || 米娜用手背抹了一把脸——沾满泥的手，这么干再错不过了。
  Medo.Grumpy <: Well. Now you look like a potter. Go and wash before Lunet sees you. || 行了，这下像个陶艺师了。赶紧去洗洗，别让露妮看见。

scene C8Q3_Clay replace WashFace|2

scene C8Q3_Washed replace WashFace

# --- Quest 4: cups from everyone (after quest 1, parallel with quest 2) --------------------------

quest C8Q4 cost=360 icon=Quest_Letter after=C8Q1
  name A Tile from Everyone || 每人一片瓷片
  chain C8Q4_Group

scene C8Q4_Group phone
  header Post: 226 members · Corala is typing… || 226位成员 · 珂拉正在输入…
  Corala <: NEW PLAN. Nobody breaks a cup. Everybody MAKES a tile! Medo's net shed, every evening, bring an apron! || 新计划！谁也不摔杯子，大家一起做瓷片！每天晚上，老梅的网棚，自带围裙！
  Medo <: I did not agree to this. || 我可没同意。
  Medo <: Six o'clock. Wipe your feet. || 六点。进门擦脚。
  Lunet <: I'll bring glazes. Proper ones. Not the "Harbour Blue" from the hardware shop that's actually grey. || 釉料我来带。正经的釉料。不是五金店那种叫“港湾蓝”、其实是灰色的。
  Wren <: Every tile must be 24 by 24 millimetres. I've made a template. I've made forty templates. || 每片瓷片必须是24乘24毫米。我做了个模板。我做了四十个模板。
  Tavin <: I'll photograph everyone's first tile. Even the bad ones. Especially the bad ones. || 每个人的第一片瓷片我都拍下来。做坏的也拍。尤其是做坏的。
  me >: Thank you, everyone. Really. || 谢谢大家。真的。
  Corala <: Don't thank us. Make tea. Forty people, six o'clock. 🫖 || 别谢了，快烧水吧。四十个人，六点。🫖

# --- Quest 5: the letter (after quests 3 and 4) ------------------------------------------------

quest C8Q5 cost=370 icon=Quest_Letter after=C8Q3|C8Q4
  name A Letter from 1979 || 一九七九年的信
  chain C8Q5_Found C8Q5_Read

scene C8Q5_Found phone
  header Pip: typing… || 正在输入…
  Pip <: Tile lady. URGENT. I found a letter in crate 31. It was behind a tile. It says "Medo" on it. || 拼瓷片的阿姨！急事！我在第31箱里找到一封信，藏在一片瓷片后面，上面写着“老梅”。
  me >: Don't open it! || 别拆开！
  Pip <: I didn't. I held it up to the lamp. It says "Dear Medo" and then "yes" and then it gets smudgy. || 没拆。我对着台灯照了一下。上面写着“亲爱的老梅”，然后是“好”，后面就糊了。
  Pip <: Is this a love letter? Is it from 1979? Is this the most important thing I've ever found? || 这是情书吗？是一九七九年的吗？这是我这辈子发现的最重要的东西吗？
  me >: Bring it to the Cup. Tell no one. Especially not your aunt. || 拿到小馆来。谁也别说。尤其别告诉你姑姑。
  Pip <: Too late, she was reading over my shoulder. She's crying. In a happy way. I think. || 晚了，她一直在我身后偷看。她哭了。是开心地哭。应该是。

scene C8Q5_Read chat
  bg Bg_CupOpen
  Odile.Wistful <: Oh. Oh, I wondered where that went. I put it behind a tile so I'd have to take the wall down to take it back. || 哎呀。我还一直在想它去哪儿了。我把它藏在一片瓷片后面，这样要想收回来，就得先把墙拆了。
  me >: What does it say? || 上面写的什么？
  Odile.Wistful <: It says "yes, but not yet". He asked me to marry him in 1979. I said I wanted to see the world first. I wrote "yes" and hid it, in case I changed my mind. || 写的是“好，但不是现在”。一九七九年他向我求婚，我说想先去看看世界。我写了“好”，又藏了起来，以防自己改主意。
  Odile.Merry <: Then I went to see the world. For forty years. In instalments. I'm a terrible woman. || 然后我就去看世界了。一看四十年，还是分期的。我真是个糟糕的女人。
  me >: You have to give it to him. || 您得把它交给他。
  Odile.Wistful <: Not yet, darling. Not yet. I'm very good at not yet. || 还不行，亲爱的。还不行。“还不行”这三个字，我最拿手了。

# --- Quest 6: the first firing (after quest 5, parallel with quest 7) --------------------------

quest C8Q6 cost=380 icon=Quest_Storm after=C8Q5
  name Fire in the Net Shed || 网棚里生火
  chain C8Q6_Firing

scene C8Q6_Firing chat
  bg Bg_NetShed
  narr: Midnight. The kiln has been burning for fourteen hours. Medo opens the spy-hole, and orange light pours out over the nets. || 午夜。窑已经烧了十四个钟头。老梅打开观火孔，橘红色的光一下子泼在渔网上。
  Medo.Smile <: Twelve hundred degrees. We cool it slowly now. A day and a night. You don't rush a kiln. || 一千二百度。现在得慢慢降温，一天一夜。烧窑急不得。
  me >: What glaze did we use on the sea tiles in the end? Lunet's blue, or the town's mix? || 那批海水瓷片最后用的是哪种釉？露妮的蓝，还是大家调的那种？
  option Lunet's perfect blue || 露妮调的正蓝
    me >: Lunet's blue. It's perfect. It's the exact blue of the old wall. || 露妮的蓝。太完美了，跟老墙上的蓝一模一样。
    Medo.Grumpy <: Perfect's fine. Perfect's for people who never go back and look. We'll see how it sits next to the old ones. || 完美是好事。完美是给那些从不回头看的人准备的。跟老瓷片放在一起，再看合不合适吧。
  option The town's mixed-up blue || 大家一起调的杂色蓝
    me >: The town's mix. Everyone poured some in. It comes out a different blue every time. || 大家一起调的那种。每人倒一点，每次烧出来的蓝都不一样。
    Medo.Smile <: Good. The sea's never the same blue twice either. Odile would have chosen that. She'd have said so loudly. || 好。大海也从来没有两次一样的蓝。奥黛也会这么选，而且会大声嚷嚷出来。
  join
  Tavin.Calm <: I brought blankets. And a flask. And a photograph of the kiln for you. I'll be on the bench outside if anyone needs me. || 我带了毯子，还有一壶热茶。这张窑的照片是给你的。谁要找我，我就在外面长椅上。

# --- Quest 7: the new picture (after quest 5, parallel with quest 6) ---------------------------

quest C8Q7 cost=390 icon=Quest_Pencil after=C8Q5
  name What Goes in the Gaps || 空缺里画什么
  chain C8Q7_Draw C8Q7_Wren

scene C8Q7_Draw say
  say: Two thousand eight hundred and one new tiles. I could copy the old wall exactly. Or I could draw what the town is now. || 两千八百零一片新瓷片。我可以照着老墙一模一样地复原，也可以画出小镇现在的样子。
  say: A scaffold. A grey car parked between two lines. A child with a bucket. Two old people on a bench, not saying "yes" yet. || 一副脚手架。一辆停得端端正正的灰色小车。一个拎着桶的小孩。长椅上的两位老人，还没说出那个“好”字。

scene C8Q7_Wren chat
  bg Bg_Scaffold
  Wren.Stern <: You've put my car in the wall. || 你把我的车画进墙里了。
  me >: Between two lines. Exactly between. I measured. || 停在两条线中间，正中间。我量过的。
  Wren.Amused <: …I'm going to have to go and stand over there for a minute. There's something in my eye. Concrete, probably. || ……我得去那边站一会儿。眼睛里进东西了。大概是混凝土。

# --- Quest 8: kiln night (after quests 6 and 7) -------------------------------------------------

quest C8Q8 cost=390 icon=Quest_Star after=C8Q6|C8Q7
  name Opening the Kiln || 开窑
  chain C8Q8_Hair C8Q8_Reveal C8Q8_Open

scene C8Q8_Hair replace Hair|2

scene C8Q8_Reveal reveal

scene C8Q8_Open chat
  bg Bg_NetShed
  narr: The kiln door opens. Shelf after shelf of tiles, blue and white and yellow and one shelf of colours nobody meant to make. || 窑门打开了。一层又一层的瓷片：蓝的、白的、黄的，还有一层谁也没打算烧出来的颜色。
  Corala.Happy <: They're beautiful! Even the weird ones! Especially the weird ones! || 太美了！怪的那些也美！尤其是怪的那些！
  Odile.Merry <: Medo. You've still got it. Your hands have still got it. || 老梅。你的手艺还在。你这双手还是那么巧。
  Medo.Smile <: Forty years of keeping a kiln warm. Somebody had to. || 守了四十年的窑。总得有人守着。
  Odile.Wistful <: I know. I know you did. || 我知道。我知道是你守着的。

scene C8_End phone
  lock 8:30|Tuesday, 1 September || 8:30|9月1日 星期二
  notify Boss: Mina! Are you sitting down? Sit down. || 米娜！你坐着吗？先坐下。
  notify Boss: Actually, call me. This needs a voice. No, text. I'll cry on the phone. || 算了，给我打电话。这事得听声音说。不对，还是发消息吧，打电话我会哭。
  button Read || 阅读
  header Boss: Inkwell Studio · online || 墨池工作室 · 在线
  Boss <: Your wall photos went round the office. A publisher saw them. They want a picture book. About the wall. By you. || 你那些墙的照片在办公室传疯了，被一个出版社看见了。他们想出一本绘本，讲这面墙，请你来画。
  me >: Hedda. That's — that's the thing I always wanted. || 赫达。这……这就是我一直想做的事。
  Boss <: I know! One catch. They want you in the city, October to December, in their studio. It's how they work. || 我知道！只有一个问题：他们要你十月到十二月去城里，在他们的工作室画。他们就是这么干活的。
  me >: October to December. That's when the wall goes back up. || 十月到十二月。那正好是墙重新贴回去的时候。
  Boss <: Think about it. But think fast. They're the kind of people who stop waiting. || 你考虑一下。不过得快点，他们可不是会一直等下去的人。
  button Put the phone face down || 把手机扣在桌上
