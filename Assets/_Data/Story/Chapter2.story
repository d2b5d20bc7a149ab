# Chapter 2 — Salt, Sugar and a Rival. The Halfmoon opens across the square; the Harbour Fair bake-off.

chapter 2
  title Salt, Sugar and a Rival || 盐、糖与对手
  main Mina
  dress initbg=Room_Chapter2 tilebg=Tile_Chapter2 clothing=Clothing_2 makeup=Makeup_2 body=Doll_Chapter2 slots=Hair:1,Dress:1,Shoes:1,Accessory:1,WashFace:1,Makeup:1,Wink:1
  reward Currency_002=400 Currency_003=80
  start C2_Start
  end C2_End

scene C2_Start chat
  narr: Monday. By eight o'clock the queue for the Halfmoon Café goes twice round the fountain and once round a confused dog. || 星期一。八点不到，半月咖啡门口的队伍已经绕喷泉两圈，还顺带绕了一只一脸懵的狗。
  bg Bg_Square
  Lunet.Proud <: You must be the tea room. I'm Lunet. I'd say "welcome to the square", but I think you were here first. Technically. || 你就是对面茶馆的吧。我是露妮。本想说“欢迎来到广场”，不过严格来说，是你先来的。
  me >: Mina. Congratulations on the queue. It's very… round. || 我叫米娜。恭喜开业，你们的队伍真是……很圆。
  Lunet.Proud <: Thank you. Come over any time. We do a lavender oat flat white. It's been on television. || 谢谢。随时来坐坐。我们的薰衣草燕麦馥芮白上过电视哦。
  me >: We do tea. It's been in a cup. || 我们卖茶。没上过电视，天天上茶杯。
  Lunet.Warm <: Ha. Funny. Odile always said the Cup was the funniest room in town. || 哈，有意思。奥黛总说补杯小馆是全镇最有趣的屋子。
  me >: You knew my aunt? || 你认识我姑婆？
  Lunet.Proud <: Everybody knows Odile. Excuse me, my macarons are calling. || 谁不认识奥黛呢。失陪了，我的马卡龙在叫我。

# --- Quest 1 ----------------------------------------------------------------------------------

quest C2Q1 cost=200 icon=Quest_Letter
  name The Queue Across the Square || 广场对面的长队
  chain C2Q1_Empty C2Q1_Post

scene C2Q1_Empty chat
  bg Bg_CupOpen
  Corala.Worried <: Two customers all morning. One was Medo, and he only came in to complain about the Halfmoon. || 一上午就两个客人。一个是老梅，而且他是专门进来骂半月咖啡的。
  me >: And the other? || 另一个呢？
  Corala.Worried <: The other was also Medo. He came back because he forgot his hat. While complaining. || 另一个也是老梅。他回来拿帽子，顺便接着骂。
  me >: We need something they can't get across the square. || 我们得有点对面买不到的东西。

scene C2Q1_Post phone
  header Post: 215 members · new: Lunet || 215位成员 · 新成员：露妮
  Post <: 📣 HARBOUR FAIR this Saturday! The bake-off is back. First prize: a year of free moorings and the Golden Whisk. || 📣 本周六港口集市！烘焙大赛回归！头奖：一年免费泊位，外加金色打蛋器一只。
  Lunet <: Entered. 🥐 || 已报名。🥐
  Corala <: MINA IS ENTERING TOO. || 米娜也报名了！！
  me >: Am I? || 我报了吗？
  Corala <: You are now. I've written your name on the form in glitter pen. || 现在报了。我用亮片笔帮你填好了表。
  Medo <: The Golden Whisk is spray-painted. I painted it. In 1986. || 那个金色打蛋器是喷漆的。我喷的。1986年。

# --- Quest 2 (parallel with quest 3) -----------------------------------------------------------

quest C2Q2 cost=200 icon=Quest_Whisk after=C2Q1
  name Practice Makes Smoke || 熟能生烟
  chain C2Q2_Oven C2Q2_Tavin C2Q2_Smell C2Q2_Wash C2Q2_Dry C2Q2_Curls

scene C2Q2_Oven say
  say: Recipe says "bake until golden". It does not say what to do when it goes straight past golden to "volcanic". || 菜谱上写着“烤至金黄”。可没说它要是直接越过金黄、烤成了“火山色”该怎么办。

scene C2Q2_Tavin chat
  bg Bg_CupOpen
  narr: The smoke alarm sings. Mina flings the door open, and the smoke rolls out onto the square, straight into someone's camera. || 烟雾报警器唱起了歌。米娜猛地拉开门，浓烟滚滚冲上广场，正好扑进一个人的镜头里。
  Tavin.Shy <: Oh — sorry! I didn't mean — I'm Tavin. I take pictures for the Post. And I drive the ferry. Not at the same time. || 啊，对不起！我不是故意……我叫塔文，给周报拍照的。也开渡船。不是同时开。
  me >: Please tell me you didn't get a picture of that. || 千万告诉我，你没拍到刚才那一幕。
  Tavin.Calm <: I got a very good picture of that. The light was amazing. Smoke is very… photogenic. || 拍到了，还拍得很好。光线特别棒。烟雾嘛，很……上镜。
  option "Delete it. Now." || “删掉。马上。”
    me >: Delete it. Right now. I'll give you a free scone. || 删掉，现在就删。我请你吃个司康。
    Tavin.Shy <: Is it… one of the ones that were on fire? || 是……刚才着火的那种吗？
  option "Was my hair okay?" || “我头发乱没乱？”
    me >: Fine. Was my hair at least okay? || 好吧。那我头发至少没乱吧？
    Tavin.Shy <: Your hair was — it was very — yes. It was okay. It was good. I'm going to go. || 你的头发很……非常……是的。没乱。很好看。我先走了。
  join
  Tavin.Calm <: For what it's worth, it smelled wonderful. Before the fire part. || 说真的，着火之前，闻起来特别香。

scene C2Q2_Smell say
  say: My hair smells like a bonfire. A bonfire of scones. There is only one thing to do. || 我的头发一股篝火味儿，还是烤司康的篝火。只有一个办法了。

scene C2Q2_Wash replace Hair|5

scene C2Q2_Dry replace Hair|6

scene C2Q2_Curls say
  say: Clean, dry and very, very curly. Medo will say I look like a startled sheep. He'll be right. || 洗干净了，也吹干了，就是卷得厉害。老梅肯定会说我像一只受了惊的羊。他说得对。

# --- Quest 3 (parallel with quest 2) -----------------------------------------------------------

quest C2Q3 cost=220 icon=Quest_Tart after=C2Q1
  name Medo's Secret Recipe || 老梅的秘方
  chain C2Q3_Recipe

scene C2Q3_Recipe chat
  bg Bg_CupOpen
  Medo.Grumpy <: I could smell your baking from the net shed. Biscuit left home. || 你烤的这股味儿，我在网棚都闻见了。饼干吓得离家出走了。
  me >: Biscuit is a cat I have never seen and I'm starting to think you made him up. || 饼干是一只我从来没见过的猫，我开始怀疑它根本不存在。
  Medo.Grumpy <: Sit down. Odile's sea-salt plum tart. She made it for the fair every year she didn't win. || 坐下。教你做奥黛的海盐李子挞。她没拿奖的那些年，年年都带它去参赛。
  me >: Every year she didn't win? How many was that? || 没拿奖的那些年？有几年啊？
  Medo.Smile <: All of them. But people queued for it afterwards. That's a different kind of winning. || 年年都没拿。可每回比完，大家都排着队来买。这也算一种赢。
  Medo.Grumpy <: Salt in the pastry, not in the plums. Cold hands. And you don't open the oven to look at it. || 盐放在酥皮里，别放在李子里。手要凉。烤的时候不许开炉门偷看。
  me >: What if I want to look at it? || 要是我就想看一眼呢？
  Medo.Grumpy <: Then you look at it through the glass, like a normal person. || 那就隔着玻璃看，像个正常人那样。

# --- Quest 4 (after quest 2) -------------------------------------------------------------------

quest C2Q4 cost=220 icon=Quest_Camera after=C2Q2
  name Front Page || 头版头条
  chain C2Q4_Paper

scene C2Q4_Paper phone
  lock 7:02|Thursday, 26 June || 7:02|6月26日 星期四
  notify Post: This week: THE CUP'S COMEBACK HEATS UP (photo: T. Marr) || 本周头条：补杯小馆热力回归（摄影：塔文）
  notify Tavin: I'm so sorry. The editor picked it. I picked a different one. || 真的很抱歉。是主编选的，我选的是另一张。
  button Read || 阅读
  header Tavin: on the ferry · online || 在渡船上 · 在线
  Tavin <: I'm so sorry. The editor picked it. I picked a different one. || 真的很抱歉。是主编选的，我选的是另一张。
  me >: I'm on the FRONT PAGE. In a cloud of smoke. Waving a tea towel like I'm surrendering. || 我上了头版。在一团浓烟里。挥着抹布，像在投降。
  Tavin <: It's the most-read issue since the seagull stole the mayor's sandwich. || 这是自从海鸥抢走镇长三明治以来，阅读量最高的一期。
  Tavin <: Three people asked me where the Cup is. They want to see the "fire café". || 有三个人问我补杯小馆在哪儿。他们想来看看“着火的咖啡馆”。
  me >: That's not a good reason to come to a café. || 这可不是去咖啡馆的好理由。
  Tavin <: It's a reason. The tart will be the good reason. 🙂 || 也算个理由嘛。好理由就交给挞了。🙂
  button Put the phone away || 收起手机

# --- Quest 5 (after quest 3) -------------------------------------------------------------------

quest C2Q5 cost=240 icon=Quest_Teapot after=C2Q3
  name Sunglasses Off || 摘下墨镜
  chain C2Q5_Night

scene C2Q5_Night chat
  bg Bg_CupOpen
  narr: Late. The Cup is closed, but the light is on. Someone taps on the glass: Lunet, without the sunglasses, holding a teapot. || 夜深了。小馆已经打烊，灯还亮着。有人轻敲玻璃：是露妮，没戴墨镜，手里捧着一只茶壶。
  Lunet.Warm <: The lid's cracked. There's only one person in this town who could mend it, and she's somewhere near Portugal. || 壶盖裂了。这镇上只有一个人能补好它，可她现在在葡萄牙附近。
  me >: That's one of Odile's. Where did you get it? || 这是姑婆的壶。你从哪儿弄来的？
  Lunet.Proud <: I didn't "get" it. She gave it to me. Ask her sometime. If she answers you. || 不是“弄来”的，是她送我的。有空你问问她，如果她肯回你消息的话。
  option Offer to mend it || 主动帮她补
    me >: Leave it with me. I've watched her do it a hundred times. || 放我这儿吧。我看她补过上百次。
    Lunet.Warm <: …Thank you. Don't tell anyone I came in here. I have a reputation. || ……谢谢。别告诉别人我来过这儿，我还要面子的。
  option Ask about Odile || 追问姑婆的事
    me >: Lunet, how do you know my aunt? || 露妮，你是怎么认识我姑婆的？
    Lunet.Proud <: Ask me again after the fair. If you're still speaking to me. || 集市以后再问我吧。如果那时你还愿意跟我说话。
  join
  narr: She leaves the teapot on the counter and goes back across the dark square without looking round. || 她把茶壶留在柜台上，头也不回地穿过漆黑的广场走了。
  me >: "She gave it to me." She said it as if it still hurt. || “是她送我的。”她说这句话的时候，好像还在疼。

# --- Quest 6: fair clothes (after quests 4 and 5) ----------------------------------------------

quest C2Q6 cost=240 icon=Quest_Dress after=C2Q4|C2Q5
  name Something for the Fair || 赶集的行头
  chain C2Q6_Wardrobe C2Q6_Choose C2Q6_Hat C2Q6_Mirror

scene C2Q6_Wardrobe chat
  bg Bg_CupOpen
  Corala.Happy <: Rule one of the Harbour Fair: you do not bake in joggers. || 港口集市第一条规矩：不许穿运动裤烤东西。
  me >: Is that a real rule? || 真有这条规矩？
  Corala.Happy <: It's my rule, and I'm on the committee. Well. I make the tea for the committee. Pick something! || 是我的规矩，我可是委员会的。好吧，我是给委员会泡茶的。快挑一件！

scene C2Q6_Choose choose Bottom|1$2$3

scene C2Q6_Hat replace Accessory|3

scene C2Q6_Mirror say
  say: A red beret, because Corala says "every baker needs a hat". Salt in the pastry. Cold hands. Don't open the oven. And don't look at the Halfmoon's stall. || 戴上红色贝雷帽，因为珂拉说“烘焙师都得有顶帽子”。盐放在酥皮里。手要凉。别开炉门。还有，无论如何，别去看半月咖啡的摊位。

# --- Quest 7: the bake-off (after quest 6) -----------------------------------------------------

quest C2Q7 cost=250 icon=Quest_Star after=C2Q6
  name The Bake-Off || 烘焙大赛
  chain C2Q7_Fair C2Q7_Reveal C2Q7_Result

scene C2Q7_Fair chat
  bg Bg_Harbour
  narr: Saturday. Bunting on every mast, a brass band slightly out of tune, and forty ovens on the harbour front. || 星期六。每根桅杆都挂上了彩旗，铜管乐队的调子有点跑，码头上一字排开四十台烤箱。
  Corala.Worried <: Mina. Don't look. Okay, look. But don't panic. || 米娜，别看。好吧，看吧。但是别慌。
  Lunet.Proud <: Sea-salt plum tart. Salt in the pastry, cold hands. I learned it from the best. || 海盐李子挞。盐放酥皮，手要凉。我是跟最好的老师学的。
  me >: That's… that's Odile's tart. || 这……这是姑婆的挞。
  Medo.Grumpy <: Two of them. Heaven help me. And guess who's judging this year. || 还一模一样的两个。我的老天爷。再猜猜今年谁当评委。
  Corala.Happy <: Medo's the judge! This is fine! This is good! Is this good? || 老梅当评委！没问题！这是好事！这是好事吧？

scene C2Q7_Reveal reveal

scene C2Q7_Result chat
  bg Bg_Harbour
  Medo.Grumpy <: I've tasted both. Twice. For fairness. || 两个我都尝了。各尝两遍。为了公平。
  Medo.Smile <: This one has cold hands. This one has a good heart. Together, they'd be Odile's. It's a tie. || 这个手够凉，那个心够暖。合在一起，才是奥黛的味道。平局。
  Lunet.Proud <: A TIE? You can't have a tie with one whisk. || 平局？打蛋器只有一个，怎么平？
  Medo.Grumpy <: Watch me. Half each. I'll get my hacksaw. || 看我的。一人一半，我去拿钢锯。

# --- Quest 8: the truth (after quest 7) --------------------------------------------------------

quest C2Q8 cost=250 icon=Quest_Tart after=C2Q7
  name Half a Slice Each || 一人半块
  chain C2Q8_Hat C2Q8_Truth

scene C2Q8_Hat replace Accessory

scene C2Q8_Truth chat
  bg Bg_Pier
  narr: Evening. The fair is packing up. Mina takes off the beret to let the sea wind in, and finds Lunet on the pier with two plates and half a golden whisk. || 傍晚，集市在收摊。米娜摘下贝雷帽，让海风吹进头发，然后在码头上找到了露妮：她端着两个盘子，还有半个金色打蛋器。
  Lunet.Warm <: I was her last apprentice. Three years in this tea room. Then she went sailing, and stopped answering my letters. || 我是她的最后一个学徒，在这间茶馆待了三年。后来她出海了，再也没回过我的信。
  Lunet.Proud <: So I opened a café across the square. Very mature. I know. || 所以我就跑到广场对面开了家咖啡馆。很成熟，对吧。
  me >: She gave me the key. She gave you the recipe. Maybe she meant us to meet. || 她把钥匙给了我，把方子给了你。也许她就是想让我们认识。
  option Offer her half your tart || 把你的挞分她一半
    me >: Half of mine for half of yours? || 我的分你一半，你的分我一半？
    Lunet.Warm <: …Yours is better. Don't you dare tell anyone. || ……你的好吃一点。敢说出去你试试。
  option Offer her a job at the Cup || 邀请她来小馆帮忙
    me >: You could come back to the Cup, you know. We need someone who knows what they're doing. || 你知道吗，你可以回小馆来。我们正缺一个懂行的人。
    Lunet.Proud <: And close the Halfmoon? Never. …But I'll lend you my good piping bag. || 然后关掉半月？想得美。……不过我可以把我那个好用的裱花袋借你。
  join
  narr: They don't become friends that evening. But they eat the tart on the pier, and neither of them says anything unkind. || 那天晚上，她们还算不上朋友。但她们在码头上分吃了挞，谁也没说一句难听的话。
  Lunet.Proud <: Same time next year? I'll win outright. || 明年再比？我要赢个彻底。
  me >: Bring your half of the whisk. || 记得带上你那半个打蛋器。

scene C2_End phone
  header Odile: at anchor · somewhere with dolphins || 已抛锚 · 附近有海豚
  me >: Aunt Odile. Lunet's here. She has the teapot you gave her. She says you stopped writing. || 姑婆，露妮在这儿。她带着您送她的那只茶壶，说您不回她的信了。
  Odile <: Oh, that dear girl. I owe her about forty letters. I was afraid she'd talk me out of the boat. || 哎呀，那个好孩子。我欠她大概四十封信。我怕她劝我别出海。
  Odile <: Tell her the lid needs gold, not glue. And Mina — the wind's turning. Check the cellar before autumn. || 告诉她，壶盖要用金缮，别用胶水。还有米娜，风向要变了，入秋前去看看地窖。
  me >: Autumn? I'm only here for the — || 入秋？我只待一个夏……
  Odile <: Yes, yes, darling. The summer. 😊 || 好啦好啦，亲爱的，一个夏天。😊
  button Goodnight || 晚安
